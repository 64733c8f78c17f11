/*
 * Finds, reads and lists files for one source, and collects the bytes that it makes. Whatever it
 * looks at goes through DependOn first, which keeps the stamp from the first look. Outputs stay in
 * memory here, under normalised names.
 */
#include "pack/source/Job.h"

#include "pack/check/Classes.h"

#include <algorithm>

namespace pack {

Job::Job(std::vector<Path> roots, std::string source) : m_Roots(std::move(roots)), m_Source(std::move(source)) {}

Path Job::Locate(const std::string& path, const Place& blame)
{
    for (const Path& root : m_Roots) {
        // A miss counts too: a file that appears there later takes precedence.
        DependOn(root / path);
        if (std::filesystem::exists(root / path))
            return root / path;
    }
    throw SourceError(blame, "cannot find " + (m_Roots.front() / path).string());
}

std::string Job::Read(const Path& file, const Place& blame)
{
    // Recorded before the read, so that a file that cannot be read is still among the inputs.
    DependOn(file);
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes)
        throw SourceError(blame, "cannot read " + file.string());
    return std::move(*bytes);
}

std::vector<Path> Job::List(const Path& folder, std::string_view extension)
{
    DependOn(folder);
    std::vector<Path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    // A directory iterator promises no order.
    std::ranges::sort(files);
    return files;
}

const Classes* Job::GetClasses()
{
    if (m_Classes)
        DependOn(m_Classes->File());
    return m_Classes.get();
}

void Job::Emit(const std::string& path, std::string bytes)
{
    // Normalising makes "a/../b" and "b" the same output, and leaves ".." in front just where the
    // path climbs out.
    const Path normal = Path(path).lexically_normal();
    if (normal.is_absolute() || normal.empty() || *normal.begin() == "..")
        throw SourceError(Where(), "'" + path + "' lies outside the data");
    if (!m_Outputs.try_emplace(normal.string(), std::move(bytes)).second)
        throw SourceError(Where(), "'" + path + "' is made twice");
}

}  // namespace pack
