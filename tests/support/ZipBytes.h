#pragma once

#include <map>
#include <string>

namespace engine {

// A zip archive of these files, made in memory. Stored files keep their bytes as they are, so that a test can damage
// them; the others are deflated, as the packer's are.
enum class Zipping { Stored, Deflated };
std::string ZipBytes(const std::map<std::string, std::string>& files, Zipping zipping);

}  // namespace engine
