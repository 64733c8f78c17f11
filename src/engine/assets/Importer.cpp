/*
 * Keeps the table from file extension to import function, and the Import that such a function
 * works with, which hands out the file's bytes and name and enters objects in the store's
 * m_Loaded.
 */
#include "engine/assets/Importer.h"

#include "engine/core/Fault.h"

namespace engine {

namespace {

// Made on first use, so that importers which are static objects in other sources can register in
// any order.
std::map<std::string_view, Importer::Found>& Importers()
{
    static std::map<std::string_view, Importer::Found> importers;
    return importers;
}

}  // namespace

Import::Import(AssetStore& store, std::string file, std::string bytes, bool isWhole)
    : m_Store(store), m_File(std::move(file)), m_Bytes(std::move(bytes)), m_IsWhole(isWhole)
{
}

std::string& Import::Bytes()
{
    if (!m_IsWhole) {
        std::optional<std::string> whole = m_Store.Read(m_File);
        if (!whole)
            throw ContentError("it cannot be read");
        m_Bytes = std::move(*whole);
        m_IsWhole = true;
    }
    return m_Bytes;
}

std::string Import::Name() const
{
    return std::string(Path().substr(Path().rfind('/') + 1));
}

Object& Import::Publish(std::string_view part, Object& object)
{
    const std::string key = part.empty() ? m_File : m_File + "#" + std::string(part);
    if (Object* earlier = m_Store.FindLoaded(key))
        return *earlier;
    if (Asset* asset = Cast<Asset>(&object); asset && asset->Name().empty())
        asset->SetName(Name());
    // Assigned rather than emplaced, so that an entry left by a released object is replaced.
    m_Store.m_Loaded[key] = {&object, object.GetHandle()};
    return object;
}

Importer::Importer(std::string_view extension, Function import, size_t start)
{
    // The first importer of an extension stays. The key is a view, so its text must outlive the
    // table.
    Importers().emplace(extension, Found{import, start});
}

Importer::Found Importer::Find(std::string_view extension)
{
    const auto found = Importers().find(extension);
    return found == Importers().end() ? Found() : found->second;
}

}  // namespace engine
