#pragma once

#include "Prelude.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace grumm::sim {

// The scripts of tests/tools/sim/saves, played by the grumm-sim beside the tests, each on a home of its own in a
// folder that lives as long as the fixture.
struct SimTest : testing::Test {
    struct Outcome {
        int status = -1;  // the exit status, or 128 and the signal that ended it
        std::string output;
    };

    SimTest();
    ~SimTest() override;

    // The output goes to HOME.out, and the report to HOME.json. A run that takes more than two minutes is killed.
    static Outcome Play(const std::string& script, const std::filesystem::path& home,
                        std::vector<std::string> options = {});
    // What a start would load from the home.
    static Json Loaded(const std::filesystem::path& home);
    static std::string ReadFile(const std::filesystem::path& path);
    // The lines of the home's log that tell of a throw or a failed assertion, which a damaged value must not cause.
    static std::string ThrownLines(const std::filesystem::path& home);

    // Plays a whole life once, without a fault, on `Whole()`. Gives the number of its writes.
    int64_t PlayALife();
    std::filesystem::path Whole() const { return folder / "whole"; }

    std::filesystem::path folder;
};

}  // namespace grumm::sim
