/*
 * Turns one theme's file list into a lookup from listed path to resource path, and loads listed
 * files through the adapter it was given. The constructor fills the lookup and nothing changes it
 * later. Both loading methods go through FindResourcePath first, so the adapter gets paths from
 * the lookup and not the caller's text.
 */
#include "bundles/resman/ThemeView.h"

namespace grumm {

ThemeView::ThemeView(std::string name, const ThemeData& data, std::shared_ptr<IResourceAdapter> adapter)
    : m_Name(std::move(name)), m_ResourcesAdapter(std::move(adapter))
{
    m_Files.reserve(data.files.size());
    for (const std::string& path : data.files) {
        // Only the listed path must be unique: "Textures/Rock.png" and "Textures/Rock.tga" both
        // pass, and in theme "Core" both lead to "Core/Textures/Rock".
        if (!m_Files.emplace(path, ResourcePathOf(m_Name, path)).second)
            throw std::runtime_error(Format("[ResMan] The index of theme {0} lists {1} twice", m_Name, path));
    }
}

std::string ThemeView::ResourcePathOf(std::string_view theme, std::string_view path)
{
    return Format("{0}/{1}", theme, WithoutExtension(path));
}

std::vector<std::string> ThemeView::ListFiles() const
{
    const auto paths = std::views::keys(m_Files);
    return {paths.begin(), paths.end()};
}

Ref<Object> ThemeView::TryLoadFile(std::string_view path, AssetType type) const
{
    const std::string* resourcePath = FindResourcePath(path);
    if (!resourcePath)
        return nullptr;
    if (Ref<Object> asset = m_ResourcesAdapter->Load(*resourcePath, type))
        return asset;
    // This second load, as a plain Object, only picks the error: an asset that turns up now is of
    // another type than the one asked for.
    if (m_ResourcesAdapter->Load(*resourcePath, AssetType::Of<Object>()))
        throw std::runtime_error(
            Format("Expected type:{0} but it does not exist on asset:{1} in theme:{2}", type, path, m_Name));
    throw std::runtime_error(Format("Asset was in ResMan file list, but returned null when loaded. Try "
                                    "\"ResMan->Refresh Asset Indexes\". \nAsset:{0} in theme:{1}.",
                                    path, m_Name));
}

ResourceRequestPtr ThemeView::TryLoadFileAsync(std::string_view path, AssetType type) const
{
    const std::string* resourcePath = FindResourcePath(path);
    return resourcePath ? m_ResourcesAdapter->LoadAsync(*resourcePath, type) : nullptr;
}

// The result points into m_Files, so it must not be kept longer than the view. Null means that the
// path is not listed.
const std::string* ThemeView::FindResourcePath(std::string_view path) const
{
    if (path.starts_with('/'))
        throw std::invalid_argument(Format("Res man paths cannot start with '/' as it takes too long to sort. Strip "
                                           "folder slashes earlier. Path: {0}",
                                           path));
    return m_Files.Find(path);
}

}  // namespace grumm
