/*
 * Writes outputs into a mirror of the data folder and remembers their places. That set of places
 * decides whether Locate and Published answer with a staged path or a final one, and what Publish
 * moves. Publish and Discard both leave the set empty and the staging folder deleted.
 */
#include "pack/Staging.h"

namespace pack {

namespace fs = std::filesystem;

Staging::Staging(const Path& data)
    : m_Data((data / "").parent_path()), m_Folder(m_Data.string() + ".staging"), m_Mirror(m_Folder / m_Data.filename())
{
    fs::remove_all(m_Folder);
}

Path Staging::StagedPath(const std::string& place) const
{
    // Normalising resolves "..": with the data in "out/data", "../data.parts/a" becomes
    // "out/data.staging/data.parts/a", still inside the staging folder.
    return (m_Mirror / place).lexically_normal();
}

void Staging::Write(const std::string& place, const std::string& bytes)
{
    WriteFile(StagedPath(place), bytes);
    m_Places.insert(place);
}

Path Staging::Locate(const std::string& place) const
{
    return m_Places.contains(place) ? StagedPath(place) : m_Data / place;
}

Path Staging::Published(const Path& file) const
{
    const Path within = file.lexically_normal().lexically_relative(m_Mirror);
    // A path that Write did not record comes back unchanged.
    if (within.empty() || !m_Places.contains(within.string()))
        return file;
    return (m_Data / within).lexically_normal();
}

void Staging::Publish()
{
    for (const std::string& place : m_Places) {
        const Path target = (m_Data / place).lexically_normal();
        fs::create_directories(target.parent_path());
        fs::rename(StagedPath(place), target);
    }
    Discard();
}

void Staging::Discard()
{
    m_Places.clear();
    fs::remove_all(m_Folder);
}

}  // namespace pack
