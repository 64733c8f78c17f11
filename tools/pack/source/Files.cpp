/*
 * Reads and writes whole files as raw bytes and condenses a path's state into one number, telling
 * of a missing file by value and of a failed write by exception.
 */
#include "pack/source/Files.h"

#include <fstream>
#include <sstream>

namespace pack {

namespace fs = std::filesystem;

uint64_t StampOf(const Path& path)
{
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    if (error)
        return 0;
    const uint64_t size = fs::is_regular_file(path, error) ? fs::file_size(path, error) : 0;
    // The time is scaled before the size is added, so a new size shows even under an unchanged
    // time.
    return static_cast<uint64_t>(time.time_since_epoch().count()) * 1000003 + size;
}

std::optional<std::string> ReadFile(const Path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file || fs::is_directory(path))
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void WriteFile(const Path& path, const std::string& bytes)
{
    fs::create_directories(fs::absolute(path).parent_path());
    const Path draft = path.string() + ".part";
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Testing after the close catches a failed open, write or flush alike, before the old file is
    // replaced.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    fs::rename(draft, path);
}

}  // namespace pack
