#pragma once

#include <string>
#include <string_view>

namespace grumm {

// The MD5 digest as 32 lower-case hexadecimal digits. It spots accidents; it is no protection against tampering.
std::string Md5Hex(std::string_view bytes);

}  // namespace grumm
