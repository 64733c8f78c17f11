/*
 * Reads and writes files through raw system descriptors, each opened for one call and closed when
 * it returns. A write fills a sibling file first and then renames it over the target, so a reader
 * finds the old content or the new, but no half of either. Listing leaves those siblings out.
 */
#include "host/shared/DiskFiles.h"

#include "host/shared/Descriptor.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kUnfinishedSuffix = ".unfinished";

}  // namespace

void MakeFoldersFor(const std::string& path)
{
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
}

std::optional<std::string> DiskFiles::Read(const std::string& path) const
{
    return ReadStart(path, SIZE_MAX);
}

std::optional<std::string> DiskFiles::ReadStart(const std::string& path, size_t count) const
{
    const Descriptor file(path.c_str(), O_RDONLY);
    struct stat facts;
    // A folder can be opened for reading too, so the kind is checked before the size is believed.
    if (!file || fstat(file.Number(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return std::nullopt;

    std::string bytes(std::min(size_t(facts.st_size), count), '\0');
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t read = ::read(file.Number(), bytes.data() + done, bytes.size() - done);
        // Zero here means that the file shrank after its size was taken. Giving nothing spares the
        // caller a string with a tail of null bytes.
        if (read <= 0)
            return std::nullopt;
        done += size_t(read);
    }
    return bytes;
}

std::optional<std::string> DiskFiles::ReadPart(const std::string& path, size_t offset, size_t count) const
{
    const Descriptor file(path.c_str(), O_RDONLY);
    struct stat facts;
    if (!file || fstat(file.Number(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return std::nullopt;

    const size_t size = size_t(facts.st_size);
    // Of 10 bytes, offset 8 and count 5 give the last 2. An offset at or past the end gives an
    // empty string, and the test before the subtraction keeps it from wrapping round.
    std::string bytes(offset < size ? std::min(size - offset, count) : 0, '\0');
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t read = ::pread(file.Number(), bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (read <= 0)
            return std::nullopt;
        done += size_t(read);
    }
    return bytes;
}

bool DiskFiles::Write(const std::string& path, std::string_view bytes)
{
    MakeFoldersFor(path);
    const std::string unfinished = path + kUnfinishedSuffix;
    const Descriptor file(unfinished.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    // The bytes must reach the disk before the rename, or a power cut could leave the name on a
    // file without its content. When a step fails, the target stays as it was.
    if (file.WriteAll(bytes) && fdatasync(file.Number()) == 0 && rename(unfinished.c_str(), path.c_str()) == 0)
        return true;
    unlink(unfinished.c_str());
    return false;
}

bool DiskFiles::Append(const std::string& path, std::string_view bytes)
{
    MakeFoldersFor(path);
    return Descriptor(path.c_str(), O_WRONLY | O_CREAT | O_APPEND).WriteAll(bytes);
}

bool DiskFiles::Remove(const std::string& path)
{
    std::error_code error;
    // Takes a folder with all that is in it. A path that does not exist is no error, so it counts
    // as removed.
    fs::remove_all(path, error);
    return !error;
}

bool DiskFiles::Exists(const std::string& path) const
{
    return access(path.c_str(), F_OK) == 0;
}

std::vector<std::string> DiskFiles::List(const std::string& folder) const
{
    std::vector<std::string> paths;
    std::error_code error;
    // A folder that cannot be opened gives the end at once, and so an empty list.
    for (fs::recursive_directory_iterator entry(folder, error), end; entry != end; entry.increment(error))
        if (entry->is_regular_file(error) && entry->path().extension() != kUnfinishedSuffix)
            paths.push_back(entry->path().lexically_relative(folder));
    std::ranges::sort(paths);
    return paths;
}

}  // namespace engine
