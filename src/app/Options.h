#pragma once

#include "engine/device/Screen.h"
#include "engine/device/Shell.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace grumm {

// What the game and its driver both take from the command line.
struct LaunchOptions {
    std::string home;
    std::string data;
    engine::LaunchSettings settings;
};

void AddLaunchOptions(CLI::App& program, LaunchOptions& options);
// An option whose value is a size in pixels, such as 540x960.
void AddSizeOption(CLI::App& program, const std::string& name, std::optional<engine::Display>& display,
                   const std::string& help);

// Gives an exit status when the program is not to run: it has printed its help, or one line about a bad option.
std::optional<int> ParseOptions(CLI::App& program, int argc, const char* const* argv);

}  // namespace grumm
