#pragma once

#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace engine {

// The fixture of tests that need a world. An error line that the test has not taken fails it, also at the world's end.
class WorldTest : public testing::Test, public TestWorld {
protected:
    // The errors since the last look were exactly these: one for each text, holding that text.
    void ExpectErrors(std::initializer_list<std::string> texts);

    void TearDown() override;
};

}  // namespace engine
