#pragma once

#include "bundles/pools/AssetPool.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

// The pools of one theme, by themed path. The paths of a model's variations are aliases of one pool.
class TrackAssetPoolGroup : public Component {
    TYPE(TrackAssetPoolGroup, Component);

public:
    // Which pools an update works on: those that must grow, and those that must shrink.
    FLAGS(UpdateType, Add = 1, Destroy = 2);
    static constexpr UpdateType kUpdateTypeAll = UpdateType::Add | UpdateType::Destroy;

    // Both throw when the path has a pool.
    Ref<AssetPool> AddAssetPool(std::shared_ptr<IAssetFactory> factory, std::string_view path, int targetInstances);
    Ref<AssetPool> AddAssetPool(const Ref<Object>& reference, std::string_view path, int targetInstances);
    // Makes `linkedPath` an alias, unless it is taken or `originalPath` has no pool of its own.
    void AddAssetPoolMap(std::string_view originalPath, std::string_view linkedPath);

    // These know the aliases. Where there is no pool, TryGetAssetPool is empty and GetAssetPool throws.
    Ref<AssetPool> TryGetAssetPool(std::string_view path) const;
    Ref<AssetPool> GetAssetPool(std::string_view path) const { return m_PoolMap.at(path); }
    bool HasAssetPool(std::string_view path) const { return m_PoolMap.contains(path); }

    // (path, pool) pairs: each pool once, or once for each of its paths.
    const OrderedMap<std::string, std::unique_ptr<AssetPool>>& GetUniquePoolsEnumerator() const
    {
        return m_UniquePools;
    }
    const OrderedMap<std::string, Ref<AssetPool>>& GetAssetPoolEnumerator() const { return m_PoolMap; }
    int GetUniquePoolsCount() const { return static_cast<int>(m_UniquePools.size()); }

    void ResetAllTargetInstances();
    void ResetHighWatermarkUsage();

    static bool ShouldUpdate(UpdateType type, int instancesToBuild);
    // Brings the pools to their targets. With Destroy, those whose target is 0 are removed at the end.
    Routine UpdateInstanceCounts(UpdateType type, YieldTimerPtr timer, ProgressReport onProgress = nullptr);
    void DestroyPools();

    // New pools start at one instance and grow on demand.
    bool debugAutoGrowAssetPools = false;

private:
    Ref<AssetPool> AddPool(std::shared_ptr<IAssetFactory> factory, std::string name, std::string_view path, int target);
    void RemoveUnwantedPools();

    OrderedMap<std::string, std::unique_ptr<AssetPool>> m_UniquePools;
    OrderedMap<std::string, Ref<AssetPool>> m_PoolMap;
};

}  // namespace grumm
