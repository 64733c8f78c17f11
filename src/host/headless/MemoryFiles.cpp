/*
 * Sends each call either to the disk or to a sorted map from full path to contents, by whether the
 * path starts with kRoot. Folders are not stored: one in memory exists as long as some file's path
 * runs through it. Write and Append ask MayWrite before they choose a side, and once only, since
 * asking counts the write.
 */
#include "host/headless/MemoryFiles.h"

namespace engine {
namespace {

bool IsInMemory(const std::string& path)
{
    return path.starts_with(MemoryFiles::kRoot);
}

std::string AsPrefix(const std::string& folder)
{
    // The slash keeps "save" from taking in "save2".
    return folder.ends_with('/') ? folder : folder + '/';
}

}  // namespace

std::optional<std::string> MemoryFiles::Read(const std::string& path) const
{
    if (!IsInMemory(path))
        return DiskFiles::Read(path);
    const auto file = m_Files.find(path);
    return file == m_Files.end() ? std::nullopt : std::optional(file->second);
}

std::optional<std::string> MemoryFiles::ReadStart(const std::string& path, size_t count) const
{
    return IsInMemory(path) ? Files::ReadStart(path, count) : DiskFiles::ReadStart(path, count);
}

std::optional<std::string> MemoryFiles::ReadPart(const std::string& path, size_t offset, size_t count) const
{
    return IsInMemory(path) ? Files::ReadPart(path, offset, count) : DiskFiles::ReadPart(path, offset, count);
}

bool MemoryFiles::Write(const std::string& path, std::string_view bytes)
{
    if (!MayWrite())
        return false;
    if (!IsInMemory(path))
        return DiskFiles::Write(path, bytes);
    m_Files[path] = bytes;
    return true;
}

bool MemoryFiles::Append(const std::string& path, std::string_view bytes)
{
    if (!MayWrite())
        return false;
    if (!IsInMemory(path))
        return DiskFiles::Append(path, bytes);
    // A missing file starts out empty.
    m_Files[path] += bytes;
    return true;
}

bool MemoryFiles::Remove(const std::string& path)
{
    if (!IsInMemory(path))
        return DiskFiles::Remove(path);
    // Takes a file or a whole folder, and succeeds even when nothing was there.
    std::erase_if(m_Files,
                  [&](const auto& file) { return file.first == path || file.first.starts_with(AsPrefix(path)); });
    return true;
}

bool MemoryFiles::Exists(const std::string& path) const
{
    return IsInMemory(path) ? m_Files.contains(path) || !List(path).empty() : DiskFiles::Exists(path);
}

std::vector<std::string> MemoryFiles::List(const std::string& folder) const
{
    if (!IsInMemory(folder))
        return DiskFiles::List(folder);
    const std::string prefix = AsPrefix(folder);
    std::vector<std::string> paths;
    // Sorted order puts the paths with this prefix in one run. Deeper files are listed too: for
    // "/(memory)/save", the file "/(memory)/save/a/b" gives "a/b".
    for (auto file = m_Files.lower_bound(prefix); file != m_Files.end() && file->first.starts_with(prefix); ++file)
        paths.push_back(file->first.substr(prefix.size()));
    return paths;
}

}  // namespace engine
