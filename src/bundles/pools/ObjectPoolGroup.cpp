/*
 * Keeps one pool for each component type, keyed by the type's address, with a child scene object
 * as its holder. Targets are set first, and UpdateInstanceCounts then resizes the pools one after
 * another as a job.
 */
#include "bundles/pools/ObjectPoolGroup.h"

namespace grumm {

DESCRIBE(ObjectPoolGroup) {}

Ref<AssetPool> ObjectPoolGroup::AddAssetPool(const Type& type, const Ref<Object>& reference, int targetInstances)
{
    if (HasAssetPool(type))
        throw std::invalid_argument(Format("There is a pool for {0} already", type.Name()));
    const Ref<SceneObject> holder = SceneObject::Create(AssetNameOf(reference), GetTransform());
    m_AssetPools[&type] = std::make_unique<AssetPool>(reference, targetInstances, holder->GetTransform(), false);
    return TryGetAssetPool(type);
}

Ref<AssetPool> ObjectPoolGroup::TryGetAssetPool(const Type& type) const
{
    const auto* pool = m_AssetPools.Find(&type);
    return pool ? pool->get() : nullptr;
}

Routine ObjectPoolGroup::UpdateInstanceCounts(YieldTimerPtr timer, ProgressReport onProgress)
{
    // By position, since pools may be added while the job waits.
    for (size_t i = 0; i < m_AssetPools.size(); ++i) {
        AssetPool& pool = *m_AssetPools.begin()[i].second;
        Routine resize = pool.UpdateInstanceCount(timer, ProgressOfPart(onProgress, i, m_AssetPools.size()));
        // The steps of a resize run back to back while the timer has time left; its wait is passed
        // on only when the timer asks for a yield.
        while (resize.Step()) {
            if (timer->ShouldYield()) {
                co_yield resize.Current();
                timer->ResumedFromYield();
            }
        }
    }
}

void ObjectPoolGroup::ResetAllTargetInstances()
{
    // This only lowers the targets to 0; UpdateInstanceCounts does the resizing.
    for (const auto& [type, pool] : m_AssetPools)
        pool->SetTargetInstanceCount(0);
}

void ObjectPoolGroup::ResetHighWatermarkUsage()
{
    for (const auto& [type, pool] : m_AssetPools)
        pool->ResetHighWatermark();
}

void ObjectPoolGroup::DestroyPools()
{
    // The map owns the pools, so it is cleared only after they have destroyed their holders.
    for (const auto& [type, pool] : m_AssetPools)
        pool->DestroyWithHolder();
    m_AssetPools.clear();
}

}  // namespace grumm
