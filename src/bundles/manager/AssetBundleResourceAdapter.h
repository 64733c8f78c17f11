#pragma once

#include "bundles/manager/LoadOperations.h"

namespace grumm {

// Serves the assets of one bundle, through the bundle manager.
class AssetBundleResourceAdapter final : public IResourceAdapter {
public:
    AssetBundleResourceAdapter(std::string bundleFullName, int queue)
        : m_BundleFullName(std::move(bundleFullName)), m_AsyncQueue(queue)
    {
    }

    Ref<Object> Load(std::string_view resourcePath, AssetType type) override;
    // These two give null before the manifest has arrived.
    ResourceRequestPtr LoadAsync(std::string_view resourcePath, AssetType type) override;
    std::shared_ptr<LoadAssetBundleOperation> LoadBundle();
    bool IsBundleLoaded() const;

private:
    std::string m_BundleFullName;
    int m_AsyncQueue;
};

}  // namespace grumm
