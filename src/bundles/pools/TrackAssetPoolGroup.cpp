/*
 * Keeps asset pools by path in two maps: m_UniquePools owns the pools, and m_PoolMap finds them by
 * their own path or an alias. Once targets are set, UpdateInstanceCounts, a coroutine, builds or
 * destroys instances in slices, pausing when its timer says so. With Destroy it ends by dropping
 * the pools that have neither a target nor instances. Removal has to touch both maps, since
 * m_PoolMap refers to pools that m_UniquePools owns.
 */
#include "bundles/pools/TrackAssetPoolGroup.h"

#include "bundles/resman/ResMan.h"

namespace grumm {

DESCRIBE(TrackAssetPoolGroup)
{
    FIELD(debugAutoGrowAssetPools);
}

Ref<AssetPool> TrackAssetPoolGroup::AddAssetPool(std::shared_ptr<IAssetFactory> factory, std::string_view path,
                                                 int targetInstances)
{
    return AddPool(std::move(factory), std::string(path), path, targetInstances);
}

Ref<AssetPool> TrackAssetPoolGroup::AddAssetPool(const Ref<Object>& reference, std::string_view path,
                                                 int targetInstances)
{
    return AddPool(std::make_shared<DefaultAssetFactory>(reference), AssetNameOf(reference), path, targetInstances);
}

Ref<AssetPool> TrackAssetPoolGroup::AddPool(std::shared_ptr<IAssetFactory> factory, std::string name,
                                            std::string_view path, int target)
{
    // Aliases count as taken too. The check comes before the holder is created, so a refused path
    // leaves no stray object behind.
    if (HasAssetPool(path))
        throw std::invalid_argument(Format("There is a pool for {0} already", path));
    const Ref<SceneObject> holder = SceneObject::Create(ResMan::PrettyAssetName(path), GetTransform());
    // The debug flag is read as the pool is made: with it set, a target of 20 becomes 1.
    m_UniquePools[path] =
        std::make_unique<AssetPool>(std::move(factory), std::move(name), debugAutoGrowAssetPools ? 1 : target,
                                    holder->GetTransform(), debugAutoGrowAssetPools);
    return m_PoolMap[path] = m_UniquePools[path].get();
}

void TrackAssetPoolGroup::AddAssetPoolMap(std::string_view originalPath, std::string_view linkedPath)
{
    // Only m_UniquePools is searched, so an alias cannot serve as the original of another alias.
    if (const auto* pool = m_UniquePools.Find(originalPath))
        m_PoolMap.emplace(linkedPath, pool->get());
}

Ref<AssetPool> TrackAssetPoolGroup::TryGetAssetPool(std::string_view path) const
{
    const Ref<AssetPool>* pool = m_PoolMap.Find(path);
    return pool ? *pool : nullptr;
}

// The pools stay in both maps until an update with Destroy, or DestroyPools, removes them.
void TrackAssetPoolGroup::ResetAllTargetInstances()
{
    for (const auto& [path, pool] : m_UniquePools)
        pool->SetTargetInstanceCount(0);
}

void TrackAssetPoolGroup::ResetHighWatermarkUsage()
{
    for (const auto& [path, pool] : m_UniquePools)
        pool->ResetHighWatermark();
}

// A positive count asks for new instances, a negative one for fewer: -2 matches Destroy but not
// Add, and 0 matches neither.
bool TrackAssetPoolGroup::ShouldUpdate(UpdateType type, int instancesToBuild)
{
    return instancesToBuild != 0 && HasAny(type, instancesToBuild > 0 ? UpdateType::Add : UpdateType::Destroy);
}

Routine TrackAssetPoolGroup::UpdateInstanceCounts(UpdateType type, YieldTimerPtr timer, ProgressReport onProgress)
{
    // By position, since pools may be added while the job waits.
    for (size_t i = 0; i < m_PoolMap.size(); ++i) {
        AssetPool& pool = *m_PoolMap.begin()[i].second;
        Routine resize;
        if (ShouldUpdate(type, pool.InstancesToBuild()))
            resize = pool.UpdateInstanceCount(timer, ProgressOfPart(onProgress, i, m_PoolMap.size()));
        // The resize is stepped on without a pause while the timer has time left; its own wait is
        // passed on only when a yield is due.
        while (resize.Step()) {
            if (timer->ShouldYield()) {
                co_yield resize.Current();
                timer->ResumedFromYield();
            }
        }
        if (timer->ShouldYield()) {
            co_yield Wait::Seconds(0);
            timer->ResumedFromYield();
        }
    }
    if (HasAny(type, UpdateType::Destroy))
        RemoveUnwantedPools();
}

void TrackAssetPoolGroup::RemoveUnwantedPools()
{
    const auto isUnwanted = [](const AssetPool& pool) {
        return pool.TargetInstanceCount() == 0 && pool.ActualInstances() == 0;
    };
    for (const auto& [path, pool] : m_UniquePools) {
        if (isUnwanted(*pool))
            pool->DestroyWithHolder();
    }
    // The look-up entries go first, because the test reads the pool behind each entry and the next
    // erase frees those pools.
    erase_if(m_PoolMap, [&](const auto& entry) { return isUnwanted(*entry.second); });
    erase_if(m_UniquePools, [&](const auto& entry) { return isUnwanted(*entry.second); });
}

void TrackAssetPoolGroup::DestroyPools()
{
    for (const auto& [path, pool] : m_UniquePools)
        pool->DestroyWithHolder();
    m_PoolMap.clear();
    m_UniquePools.clear();
}

}  // namespace grumm
