/*
 * Forwards each call to the bundle manager, with the adapter's bundle name filled in and the
 * resource path used as the asset name.
 */
#include "bundles/manager/AssetBundleResourceAdapter.h"

#include "bundles/manager/AssetBundleManager.h"

namespace grumm {

Ref<Object> AssetBundleResourceAdapter::Load(std::string_view resourcePath, AssetType type)
{
    // Nothing is fetched by default, so the bundle must already be loaded or the result is null.
    return AssetBundleManager::Instance()->LoadAssetSync(m_BundleFullName, std::string(resourcePath), type);
}

ResourceRequestPtr AssetBundleResourceAdapter::LoadAsync(std::string_view resourcePath, AssetType type)
{
    return AssetBundleManager::Instance()->LoadAssetAsync(m_BundleFullName, std::string(resourcePath), type,
                                                          m_AsyncQueue);
}

std::shared_ptr<LoadAssetBundleOperation> AssetBundleResourceAdapter::LoadBundle()
{
    return AssetBundleManager::Instance()->LoadAssetBundle(m_BundleFullName, m_AsyncQueue);
}

bool AssetBundleResourceAdapter::IsBundleLoaded() const
{
    // Recorded dependencies must be in memory too.
    return AssetBundleManager::Instance()->GetLoadedAssetBundle(m_BundleFullName) != nullptr;
}

}  // namespace grumm
