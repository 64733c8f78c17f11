#pragma once

#include "bundles/pools/AssetPool.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

// Pools by class of component. Each keeps its free instances under a child named after its reference.
class ObjectPoolGroup : public Component {
    TYPE(ObjectPoolGroup, Component);

public:
    // Throws when the class has a pool.
    Ref<AssetPool> AddAssetPool(const Type& type, const Ref<Object>& reference, int targetInstances);
    // Empty when there is none.
    Ref<AssetPool> TryGetAssetPool(const Type& type) const;
    Ref<AssetPool> TryGetValue(const Type& type) const { return TryGetAssetPool(type); }
    bool HasAssetPool(const Type& type) const { return m_AssetPools.contains(&type); }
    const OrderedMap<const Type*, std::unique_ptr<AssetPool>>& GetAssetPoolEnumerator() const { return m_AssetPools; }

    // Brings every pool to its target. An emptied one stays.
    Routine UpdateInstanceCounts(YieldTimerPtr timer, ProgressReport onProgress = nullptr);
    void ResetAllTargetInstances();
    void ResetHighWatermarkUsage();
    void DestroyPools();

private:
    OrderedMap<const Type*, std::unique_ptr<AssetPool>> m_AssetPools;
};

}  // namespace grumm
