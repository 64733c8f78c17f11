#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Up to `count` of a whole file's bytes from `offset` on: fewer at its end, none past it. How a reader that reads only
// whole files reads a part of one.
inline std::optional<std::string> PartOf(std::optional<std::string> bytes, size_t offset, size_t count)
{
    if (bytes)
        *bytes = bytes->substr(std::min(offset, bytes->size()), count);
    return bytes;
}

// The host's file system, reached by Host::Get<Files>(). Paths are whole ones, with "/" between their parts. Nothing
// here throws or logs: the caller knows what a failure means.
class Files {
public:
    virtual ~Files() = default;

    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    // The first `count` bytes, or all of a shorter file.
    virtual std::optional<std::string> ReadStart(const std::string& path, size_t count) const
    {
        return PartOf(Read(path), 0, count);
    }
    // Up to `count` bytes from `offset` on: fewer at the file's end, none past it.
    virtual std::optional<std::string> ReadPart(const std::string& path, size_t offset, size_t count) const
    {
        return PartOf(Read(path), offset, count);
    }
    // Replaces the file whole or not at all. Makes the folders that lead to it.
    virtual bool Write(const std::string& path, std::string_view bytes) = 0;
    // Makes the file and its folders when they are missing.
    virtual bool Append(const std::string& path, std::string_view bytes) = 0;
    // Removes a file, or a folder with all that it holds. True when nothing is there afterwards.
    virtual bool Remove(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) const = 0;
    // Every file in and below a folder, sorted, as paths relative to it.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;

    // The three folders have no closing "/".
    // The packed content, which is only read.
    virtual const std::string& DataFolder() const = 0;
    // What the player would miss.
    virtual const std::string& SaveFolder() const = 0;
    // What can be fetched or made again.
    virtual const std::string& CacheFolder() const = 0;
};

}  // namespace engine
