#pragma once

#include "bundles/pools/TrackAssetPoolGroup.h"
#include "track/builder/TrackNode.h"
#include "track/builder/layers/ThemedLayerMatrices.h"
#include "track/pieces/TrackRefSpline.h"

namespace grumm {

class PooledAssetProvider;

// Owns the tree of live track nodes and the pools that feed it. Its owner sets `data` and the ranges, calls Initialise,
// and runs BuildAll and UpdatePoolsForThemes. From then on it adds pieces ahead of the hero and moves the current node,
// which sends those behind back to their pools. Nothing is instantiated during a run.
class TrackBuilder : public Component {
    TYPE(TrackBuilder, Component);

public:
    struct ClosestNode {
        Ref<TrackNode> node;    // empty only when there is no track
        float travel = 0;       // 0 to 1
        bool isInside = false;  // false before the first node and after the last
    };

    // How the layers' needs become pool sizes.
    struct PoolSizing {
        bool allowObjectPoolReduction = false;
        float assetPoolMultiplier = 1;
        float objectPoolMultiplier = 1;
    };

    void Initialise(TrackServiceProviderPtr serviceProvider, DecorationLevel level);
    const TrackServiceProviderPtr& ServiceProvider() const { return m_ServiceProvider; }
    DecorationLevel GetDecorationLevel() const { return m_DecorationLevel; }

    // The jobs. Run one at a time.

    // BuildTrackPools, and then LoadLayerMatricesForThemes.
    Routine BuildAll(Context coreThemeContext, std::vector<Context> layerMatrixThemes, YieldTimerPtr timer,
                     ProgressReport onProgress = nullptr);
    Routine BuildTrackPools(Context coreThemeContext, YieldTimerPtr timer, ProgressReport onProgress = nullptr);
    Routine LoadLayerMatricesForThemes(std::vector<Context> themes, YieldTimerPtr timer,
                                       ProgressReport onProgress = nullptr);
    Routine UnloadLayerMatricesForThemes(std::vector<Context> themes, YieldTimerPtr timer);
    // Makes the pools of assets and views fit these themes. Afterwards AddTrack accepts them, and no others.
    Routine UpdatePoolsForThemes(std::vector<Context> themes, bool unloadUnusedAssets, PoolSizing sizing,
                                 YieldTimerPtr timer, ProgressReport onProgress = nullptr);
    // How many values UpdatePoolsForThemes draws from the shared random source in making these themes' pools, while
    // the builder has none.
    uint64_t SharedDrawsOfFirstPools(const std::vector<Context>& themes, const PoolSizing& sizing) const;
    Routine UpdatePoolTargetInstanceCounts(std::vector<Context> themes, PoolSizing sizing, YieldTimerPtr timer,
                                           ProgressReport onProgress = nullptr);
    Routine UpdatePoolActualInstanceCounts(TrackAssetPoolGroup::UpdateType type, YieldTimerPtr timer,
                                           ProgressReport onProgress = nullptr);
    static Routine UnloadUnusedAssets(YieldTimerPtr timer, ProgressReport onProgress = nullptr);
    // Switches every free asset on once before a hidden camera, so that its first appearance in a run costs no frame.
    Routine InitialisePoolObjects(Vec3 presentPosition, bool presentAllToCamera, YieldTimerPtr timer,
                                  ProgressReport onProgress = nullptr);

    void DestroyAll();
    void DestroyTrackPool();
    void DestroyThemedTrackLayerMatrices();
    void DestroyTrackLayerMatrices() { DestroyThemedTrackLayerMatrices(); }
    void DestroyAllPools();
    // For tools: throws when something that the builder once made is gone.
    static void ContextLostCheck(const Ref<Object>& nullCheck);

    bool IsAssetThemeLoaded(const Context& context) const;
    int LoadedAssetThemesCount() const { return static_cast<int>(m_LoadedAssetThemes.size()); }
    const Context& GetLoadedAssetTheme(int index) const { return m_LoadedAssetThemes.at(index); }
    // Empty when there is none.
    Ref<TrackNodePool> TryGetPool(std::string_view trackPath) const;
    const TrackPoolMap& TrackPools() const { return m_TrackPools; }
    // Each of these three is empty until a job has made it.
    const Ref<ThemedLayerMatrices>& GetThemedLayerMatrices() const { return m_ThemedLayerMatrices; }
    const Ref<PooledAssetProvider>& LayerAssetPools() const { return m_LayerAssetPools; }
    const Ref<ObjectPoolGroup>& LayerObjectPools() const { return m_LayerObjectPools; }

    // Lays the piece at the first free output of a tip, or as the root when there is no current node. Logs an error and
    // gives nothing when its theme is not loaded, no node is free or there is no such tip. Throws for a layer that its
    // matrix does not hold; the piece then stays, bare.
    Ref<TrackNode> AddTrack(const TrackQueueItem& item, int tipId = 0);
    Ref<TrackNode> NextFromQueue() { return AddTrack(queue.at(queuePos)); }

    // The node under the hero.
    const Ref<TrackNode>& Current() const { return m_Current; }
    // In the order in which they were added.
    const TrackNode::List& ActiveTracks() const { return m_ActiveTracks; }
    // Culls all that does not descend from the node's ancestor `cullStartOffset` steps up. No node culls everything.
    void SetCurrentNode(Ref<TrackNode> node, int cullStartOffset);
    // Culls all but the node and what lies below it.
    void CullBefore(Ref<TrackNode> node);
    void CullNode(Ref<TrackNode> node);
    void CullActiveTracks();
    // Streams objects with the builder's own ranges.
    void UpdateFromCurrentNode(float travel, TrackNode::LayerMgrFlags layers);

    // By the pieces' extents along z alone. On a fork, the branch that was added first wins.
    ClosestNode FindClosestNodeFast(float z) const;
    Ref<TrackNode> FindClosestNodeOnLanes(Vec3 position, ClosestSplineResult& closest) const;
    // The nearest lane of the piece that spans the position's z.
    ClosestSplineResult FindLaneSpline(Vec3 position) const;
    Ref<TrackNode> FindActiveNodeWithTrack(const Ref<TrackBase>& trackInstance) const;
    // The nodes on the longest chain to a tip: from the current node, which counts, and from the root.
    int FindLayersAhead() const { return m_Current ? m_Current->FindMaxDepth() : 0; }
    int FindActiveLayerCount() const { return m_Current ? m_Current->FindRoot().FindMaxDepth() : 0; }

    Ref<TrackBuilderData> data;
    // The pools are sized for these metres around the hero.
    float objectRangeAhead = 200;
    float objectRangeBehind = 100;
    float assetRangeAhead = 100;
    float assetRangeBehind = 50;
    float assetRequirementOversampling = 2;
    // Asset pools start with one instance and grow on demand.
    bool debugAutoGrowAssetPools = false;

    // Only for NextFromQueue.
    std::vector<TrackQueueItem> queue;
    int queuePos = 0;

private:
    Ref<Transform> TrackPoolsGroup();
    Ref<Transform> ActivePooledTrackGroup();
    Ref<SceneObject> CreateInactiveChild(std::string name);
    Ref<TrackNodePool> CreateTrackPool(const TrackTemplateInfo& info);

    // Logs why not.
    bool CanAdd(const TrackQueueItem& item, int tipId) const;
    Ref<TrackNode> FindTip(int tipId) const;
    TrackNode::LayerChoices ChooseLayers(const TrackQueueItem& item) const;

    void PrepareAssetPools();
    void PrepareObjectPools(bool allowReduction);
    Routine SizeAssetPools(Context theme, float multiplier, YieldTimerPtr timer, ProgressReport onProgress);
    Routine SizeObjectPools(Context theme, float multiplier, YieldTimerPtr timer, ProgressReport onProgress);
    Ref<AssetPool> FindOrCreateObjectPool(const Type& viewType);
    std::vector<Ref<TrackLayerMatrix>> MatricesOf(const Context& theme) const;

    TrackServiceProviderPtr m_ServiceProvider;
    DecorationLevel m_DecorationLevel{};
    TrackNode::List m_ActiveTracks;
    Ref<TrackNode> m_Current;
    TrackPoolMap m_TrackPools;
    Ref<Transform> m_TrackPoolsGroup;
    Ref<Transform> m_ActivePooledTrackGroup;
    std::vector<Context> m_LoadedAssetThemes;
    Ref<ThemedLayerMatrices> m_ThemedLayerMatrices;
    Ref<PooledAssetProvider> m_LayerAssetPools;
    Ref<ObjectPoolGroup> m_LayerObjectPools;
};

}  // namespace grumm
