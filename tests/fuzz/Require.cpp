/*
 * Reports a broken promise on standard error and aborts the process.
 */
#include "Fuzzer.h"

#include <cstdio>
#include <cstdlib>

namespace grumm::fuzz {

void Require(bool condition, std::string_view message)
{
    if (condition)
        return;
    // A string_view need not end in a zero, so its length is passed.
    std::fprintf(stderr, "Fault: %.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
}

}  // namespace grumm::fuzz
