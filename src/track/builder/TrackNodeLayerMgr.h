#pragma once

#include "bundles/pools/AssetToken.h"
#include "track/builder/layers/TrackLayerMeta.h"
#include "track/builder/views/ITrackView.h"

namespace grumm {

class TrackNode;

// How many metres around the hero objects have views, and those views have models.
struct StreamingRanges {
    float objectAhead;
    float objectBehind;
    float assetAhead;
    float assetBehind;
};

// One slot of a node: it lays a layer on the node's piece, and keeps views for those of its objects that are near the
// hero. A `distance` is how far the hero is past the node's start.
class TrackNodeLayerMgr : public Component {
    TYPE(TrackNodeLayerMgr, Component);

public:
    ENUM(DestroyType, UnderBoost, BoostLandingPoint, ShieldCollision);
    static constexpr int kMaxViews = 1024;

    // A stretch around the hero that is swept of objects.
    struct Clearing {
        float rangeAhead;
        float rangeBehind;
        TrackLayer::RangeType rangeType;
        DestroyType destroyType;
    };

    void Initialise(Ref<TrackNode> parentNode, TrackServiceProviderPtr serviceProvider);
    const Ref<TrackNode>& ParentNode() const { return m_ParentNode; }

    // The slot stays empty when the layer has no such configuration, does not fit the piece, or has too many objects.
    void SetLayer(TrackLayerMetaPtr meta, const Context& themeContext, int configIdx);
    void ClearLayer();
    bool HasLayer() const { return m_LayerMeta != nullptr; }
    const TrackLayerMetaPtr& LayerMeta() const { return m_LayerMeta; }
    const TrackLayerCachePtr& LayerTrackCache() const { return m_LayerTrackCache; }
    int LayerConfigIdx() const { return m_LayerConfigIdx; }
    std::string_view LayerPath() const;

    // View ids count through the configuration's objects, once for each repetition of the layer.
    int MaxLayerViews() const { return m_MaxLayerViews; }
    int ActiveViewCount() const { return m_ActiveViewCount; }
    const Ref<ITrackObjectTrackView>& GetView(int viewId) const { return m_Slots.at(viewId).view; }
    const Ref<ITrackObjectData>& GetDataForViewId(int viewId) const;
    bool IsDestroyed(int viewId) const { return m_Slots.at(viewId).isDestroyed; }

    // Once a frame. An object that fails costs an error line, and the others go on.
    void UpdateViewAssetsInRange(float distance, const StreamingRanges& ranges, TrackLayer::RangeType rangeType);
    void RemoveView(int viewId);
    // The objects come back with the next update, but for the destroyed ones.
    void ReturnAllViewObjects();

    // What is destroyed stays away while the node is live, or until the states are reset.
    void DestroyViewsInRange(float distance, const Clearing& clearing);
    void DestroyGroup(std::string_view contiguousGroup);
    // Destroys the rest of the target's group.
    void InvincibleHitGroup(const Ref<ITrackObjectTrackView>& primaryTarget);
    void ResetViewStates();

    void DebugLog(std::string_view message) const { Log::Info(message, this); }
    void DebugLog(int viewId, std::string_view message) const;

private:
    struct Slot {
        AssetTokenPtr token;
        Ref<ITrackObjectTrackView> view;
        bool isDestroyed = false;
    };

    const TrackLayerMeta::ConfigCache& Config() const { return m_LayerMeta->GetConfigCache(m_LayerConfigIdx); }
    int ObjectCount() const { return static_cast<int>(Config().orderedTrackObjectData.size()); }
    bool CheckConfigIdx(const TrackLayerMeta& meta, int configIdx) const;
    TrackLayerCachePtr FindLayerCache(const TrackLayerMeta& meta, const Context& themeContext) const;
    // False for an empty slot, which one becomes when its layer's theme has been unloaded.
    bool KeepLayerIfLoaded();

    // Calls `action(viewId, data, distance past the object)` for each object that is not destroyed.
    template <class Action>
    void ForEachObject(float distance, Action action);
    bool IsInSkyWindow(const ITrackObjectData& data, float distance) const;
    void ShowView(int viewId, ITrackObjectData& data);
    void HideView(int viewId, const ITrackObjectData& data);
    void DestroyView(int viewId);
    void DestroyGroupBut(std::string_view contiguousGroup, const Ref<ITrackObjectTrackView>& spared);

    Ref<TrackNode> m_ParentNode;
    TrackServiceProviderPtr m_ServiceProvider;
    TrackLayerMetaPtr m_LayerMeta;
    TrackLayerCachePtr m_LayerTrackCache;
    int m_LayerConfigIdx = TrackLayerMeta::kNoConfig;
    Context m_ThemeContext;
    std::vector<Slot> m_Slots;  // grows to the most views a layer has needed here, never shrinks
    int m_MaxLayerViews = 0;
    int m_ActiveViewCount = 0;
};

}  // namespace grumm
