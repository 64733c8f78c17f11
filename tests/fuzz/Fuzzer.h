#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A fuzzer's one entry. libFuzzer calls it with its inputs; Replay.cpp, in the builds without libFuzzer, with the
// files of the corpora. It returns 0, and aborts on a fault: an exception that the game would not catch, or a broken
// promise of the code under test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace grumm::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Aborts with the message when the condition is false, in every build.
void Require(bool condition, std::string_view message);

}  // namespace grumm::fuzz
