#pragma once

#include "bundles/pools/IThemedAssetProvider.h"
#include "bundles/pools/TrackAssetPoolGroup.h"

namespace grumm {

// Hands out instances from pools. It has a group for each theme, and a path's pool lies in the group of the theme that
// supplies the path.
class PooledAssetProvider : public Component, public IThemedAssetProvider {
    TYPE(PooledAssetProvider, Component);

public:
    using PoolReport = std::function<void(Ref<AssetPool>)>;

    struct AssetEntry {
        std::string assetPath;
        std::string theme;
        Ref<AssetPool> pool;
    };

    // Throws when the theme has a group.
    Ref<TrackAssetPoolGroup> CreatePoolGroup(std::string_view theme);
    void CreatePoolGroupsForContext(const Context& context);
    // Empty when there is none.
    Ref<TrackAssetPoolGroup> TryGetAssetPoolGroup(std::string_view theme) const;
    const OrderedMap<std::string, Ref<TrackAssetPoolGroup>>& GetThemedPoolEnumerator() const { return m_ThemedPools; }
    std::vector<Ref<TrackAssetPoolGroup>> GetThemedPoolGroups() const;
    int ThemedPoolCount() const { return static_cast<int>(m_ThemedPools.size()); }

    // Sees to it that the path and its variations have a pool, which starts without instances, and reports it: an empty
    // one when no theme lists the path. With a real-time timer each load takes frames.
    Routine AddAssetPool(Context context, std::string path, YieldTimerPtr timer, PoolReport onComplete = nullptr);
    Ref<AssetPool> AddAssetPoolImmediately(const Context& context, std::string_view path);
    // The theme in which AddAssetPool would make the pool for `path`, and how many variations that pool deals from;
    // none when no theme of the context has it.
    struct PoolSource {
        std::string theme;
        int variations = 0;
    };
    static std::optional<PoolSource> FindPoolSource(const Context& context, const std::string& path);

    void ResetAllTargetInstances();
    Routine UpdatePoolInstanceCounts(TrackAssetPoolGroup::UpdateType type, YieldTimerPtr timer,
                                     ProgressReport onProgress = nullptr);

    // Both throw when they come to a theme that has no group.
    bool TryTakeAsset(std::string_view path, const Context& context, AssetTokenPtr& token) override;
    AssetTokenPtr TakeAsset(std::string_view path, const Context& context) override;

    // For developers: the slowest pools first.
    void LogAssetInstantiateTimes(bool brief, int maxEntries) const;
    void LogAssetLoadTimes(bool brief, int maxEntries) const;
    static float GetInstantiateTime(const AssetPool& pool) { return pool.AverageCreateTime(); }
    static float GetLoadTime(const AssetPool& pool);
    std::vector<AssetEntry> CompileAssetEntries() const;

    // Handed to each new group.
    bool debugAutoGrowAssetPools = false;

private:
    Routine BuildPool(std::string theme, std::string basePath, YieldTimerPtr timer);
    Ref<AssetPool> FindPool(std::string_view path, const Context& context) const;
    void LogTimes(std::string_view title, float (*timeOf)(const AssetPool&), bool brief, int maxEntries) const;

    OrderedMap<std::string, Ref<TrackAssetPoolGroup>> m_ThemedPools;
};

}  // namespace grumm
