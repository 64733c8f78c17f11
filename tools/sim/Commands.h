#pragma once

#include "sim/Words.h"

#include <functional>

namespace grumm::sim {

class Driver;

// What one line of a script does.
using Step = std::function<void(Driver&)>;

// Reads a whole line. A new command is one function and one row in Commands.cpp.
Step ParseCommand(Words& words);

// The language, for --help.
std::string DescribeCommands();

}  // namespace grumm::sim
