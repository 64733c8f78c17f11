#pragma once

#include <bit>
#include <string>

namespace pack {

static_assert(std::endian::native == std::endian::little, "the formats that we write are little-endian");

// Appends values as they lie in memory.
template <typename... Values>
void AppendBytes(std::string& bytes, const Values&... values)
{
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
}

}  // namespace pack
