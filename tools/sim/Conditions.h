#pragma once

#include "sim/Words.h"

#include <functional>

namespace grumm::sim {

class Driver;

struct Verdict {
    bool holds;
    std::string found;  // what was there instead, for the failure's message
};

// A question that a script asks of the running game.
using Condition = std::function<Verdict(Driver&)>;

// Reads one, and leaves the words that follow it. A new kind is one function and one row in Conditions.cpp.
Condition ParseCondition(Words& words);
// Throws ScriptError unless it holds.
void Require(const Verdict& verdict);

// The conditions, for --help.
std::string DescribeConditions();

}  // namespace grumm::sim
