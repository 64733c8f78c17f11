#include "engine/assets/Importer.h"

namespace engine {

namespace {

std::map<std::string_view, Importer::Function>& Importers()
{
    static std::map<std::string_view, Importer::Function> importers;
    return importers;
}

}  // namespace

Import::Import(AssetStore& store, std::string file, std::string bytes)
    : m_Store(store), m_File(std::move(file)), m_Bytes(std::move(bytes))
{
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
    m_Store.m_Loaded[key] = {&object, object.GetHandle()};
    return object;
}

Importer::Importer(std::string_view extension, Function import)
{
    Importers().emplace(extension, import);
}

Importer::Function Importer::Find(std::string_view extension)
{
    const auto found = Importers().find(extension);
    return found == Importers().end() ? nullptr : found->second;
}

}  // namespace engine
