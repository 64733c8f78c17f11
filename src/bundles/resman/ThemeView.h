#pragma once

#include "bundles/resman/IResourceAdapter.h"
#include "bundles/resman/ThemeData.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

// The files that one theme lists, and the adapter that loads them.
class ThemeView {
public:
    // Throws when a path is listed twice.
    ThemeView(std::string name, const ThemeData& data, std::shared_ptr<IResourceAdapter> adapter);

    // "Textures/Rock.png" of "Core" is "Core/Textures/Rock".
    static std::string ResourcePathOf(std::string_view theme, std::string_view path);

    bool HasFile(std::string_view path) const { return m_Files.contains(path); }
    // In the order of the index.
    std::vector<std::string> ListFiles() const;

    // Both give nothing for a path that is not listed, and throw for one that begins with "/". The first also throws
    // when a listed file is missing or of another type.
    Ref<Object> TryLoadFile(std::string_view path, AssetType type) const;
    ResourceRequestPtr TryLoadFileAsync(std::string_view path, AssetType type) const;

private:
    const std::string* FindResourcePath(std::string_view path) const;

    std::string m_Name;
    std::shared_ptr<IResourceAdapter> m_ResourcesAdapter;
    OrderedMap<std::string, std::string> m_Files;  // resource paths, by listed path
};

}  // namespace grumm
