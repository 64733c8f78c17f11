/*
 * Turns resource paths into assets, either from the built-in resources or through a wrapped
 * adapter. The custom root puts a folder in front of the path, while the bundle adapter cuts the
 * theme's name off it and converts the result to the type asked for. The asynchronous variants
 * return requests that the caller polls until IsDone, and then asks for the asset.
 */
#include "bundles/resman/ResourceAdapters.h"

#include "engine/assets/Resources.h"
#include "engine/core/Strings.h"

namespace grumm {

Ref<Object> DefaultResourcesRequest::Asset()
{
    // The load itself runs here, on the first call after the request is done; earlier calls give
    // an empty Ref. The optional tells "not loaded yet" from "loaded and not there", so a missing
    // asset is looked up only once.
    if (!m_Asset && IsDone())
        m_Asset = m_Type.LoadFrom(Resources::Store(), m_Path);
    return m_Asset.value_or(nullptr);
}

Ref<Object> DefaultResourcesAdapter::Load(std::string_view resourcePath, AssetType type)
{
    return type.LoadFrom(Resources::Store(), resourcePath);
}

ResourceRequestPtr DefaultResourcesAdapter::LoadAsync(std::string_view resourcePath, AssetType type)
{
    return std::make_shared<DefaultResourcesRequest>(std::string(resourcePath), type);
}

ResourceAdapterCustomRoot::ResourceAdapterCustomRoot(std::string_view root) : m_CustomRoot(Trim(root))
{
    if (Contains(root, '\\') || root.starts_with('/'))
        throw std::invalid_argument("CustomRootResourcesAdapter did not expect a path containing backslashes, starting "
                                    "with a forward slash or ending without a forward slash '/' ");
    // "Themes" becomes "Themes/", so the loads can simply put the root in front of the path. An
    // empty root stays empty, as a lone slash would change every path.
    if (!m_CustomRoot.empty() && !m_CustomRoot.ends_with('/'))
        m_CustomRoot += '/';
}

Ref<Object> ResourceAdapterCustomRoot::Load(std::string_view resourcePath, AssetType type)
{
    return DefaultResourcesAdapter::Load(m_CustomRoot + std::string(resourcePath), type);
}

ResourceRequestPtr ResourceAdapterCustomRoot::LoadAsync(std::string_view resourcePath, AssetType type)
{
    return DefaultResourcesAdapter::LoadAsync(m_CustomRoot + std::string(resourcePath), type);
}

ResManBundleAdapter::ResManBundleAdapter(std::string themeName, Ref<IResourceAdapter> target)
    : m_ThemeName(std::move(themeName)), m_Target(std::move(target))
{
    // The slash counts towards the length that the loads cut off: with "Forest/", 7 characters go,
    // and "Forest/Props/Rock" becomes "Props/Rock". The cut goes by length alone, so paths must
    // begin with this theme's folder.
    if (!m_ThemeName.ends_with('/'))
        m_ThemeName += '/';
}

Ref<Object> ResManBundleAdapter::Load(std::string_view resourcePath, AssetType type)
{
    return SmartComponentCast(m_Target->Load(resourcePath.substr(m_ThemeName.size()), type), type);
}

ResourceRequestPtr ResManBundleAdapter::LoadAsync(std::string_view resourcePath, AssetType type)
{
    ResourceRequestPtr request = m_Target->LoadAsync(resourcePath.substr(m_ThemeName.size()), type);
    return std::make_shared<ResManResourceRequest>(std::move(request), type);
}

Ref<Object> ResManBundleAdapter::SmartComponentCast(const Ref<Object>& asset, AssetType type)
{
    return type.FacetOf(asset.Get());
}

ResManResourceRequest::ResManResourceRequest(ResourceRequestPtr wrapped, AssetType type)
    : m_WrappedRequest(std::move(wrapped)), m_TargetType(type)
{
    // Picks up the asset at once if the wrapped request is already done.
    IsDone();
}

// Polling is what fills m_Asset. Asset only returns what was stored here, so it stays empty until
// a poll has seen the wrapped request done.
bool ResManResourceRequest::IsDone()
{
    if (!m_WrappedRequest->IsDone())
        return false;
    if (!m_Asset)
        m_Asset = ResManBundleAdapter::SmartComponentCast(m_WrappedRequest->Asset(), m_TargetType);
    return true;
}

}  // namespace grumm
