#pragma once

#include "track/builder/TrackNodeLayerMgr.h"
#include "track/builder/queue/TrackQueueItem.h"

namespace grumm {

class TrackNodePool;

// One piece in the live tree, with a child for each of its outputs and a layer in each of four slots. Lengths are
// metres along the piece, and a `distance` is how far the hero is past this node's start: negative before it.
class TrackNode : public Component {
    TYPE(TrackNode, Component);

public:
    using LayerMgrId = TrackQueueItem::eLayerId;
    FLAGS(LayerMgrFlags, BaseMesh = 1, Decoration = 2, LaneItem = 4, BoostLayer = 8, All = 32767);
    static constexpr int kLayerIdMax = TrackQueueItem::kLayerIdMax;
    // The order in which a new node's layers are dealt their configurations and set, the lane items first.
    static constexpr std::array<LayerMgrId, kLayerIdMax> kLayerSetOrder{LayerMgrId::LaneItem, LayerMgrId::BaseMesh,
                                                                        LayerMgrId::Decoration, LayerMgrId::BoostLayer};

    using List = std::vector<Ref<TrackNode>>;
    using Evaluator = std::function<bool(const TrackNode&)>;

    // What a slot is to carry. Without a meta it stays empty.
    struct LayerChoice {
        TrackLayerMetaPtr meta;
        int configIdx = TrackLayerMeta::kNoConfig;
    };
    using LayerChoices = std::array<LayerChoice, kLayerIdMax>;  // by LayerMgrId

    // From an input of the piece to an output.
    struct ConnectionDelta {
        float length = 0;
        Quat rotation{1, 0, 0, 0};
        Vec3 position{0};
    };

    // Takes the piece as its child and builds it.
    void Initialise(const TrackServiceProviderPtr& serviceProvider, Ref<TrackNodePool> parentPool,
                    Ref<TrackBase> instance);
    void BakeConnectionDeltas();
    const ConnectionDelta& GetConnectionDelta(int inputId, int outputId) const;
    float GetConnectionLength(int inputId, int outputId) const { return GetConnectionDelta(inputId, outputId).length; }

    const Ref<TrackNodePool>& ParentPool() const { return m_ParentPool; }
    const Ref<TrackBase>& TrackInstance() const { return m_TrackInstance; }
    const std::string& TrackTemplatePath() const;
    bool IsDynamicTrack() const { return m_IsDynamicTrack; }
    // These three are those of the queue item.
    float Speed() const { return m_Speed; }
    const Context& ThemeContext() const { return m_ThemeContext; }
    const TrackUserData& UserData() const { return m_UserData; }

    void AddTrackLayers(float speed, const Context& themeContext, TrackUserData userData, const LayerChoices& layers);
    TrackNodeLayerMgr& GetLayerMgr(LayerMgrId id) const { return *m_LayerMgrs.at(size_t(id)); }
    void SetLayerVisible(LayerMgrId id, bool visible) const { GetLayerMgr(id).GetObject().SetActive(visible); }
    void ReturnAllViewObjects(LayerMgrFlags layers) const;
    void OnTrackReturnToToPool();

    const Ref<TrackNode>& ParentNode() const { return m_ParentNode; }
    // One for each output, empty where nothing is connected.
    const List& ChildNodes() const { return m_ChildNodes; }
    Ref<TrackNode> GetAnyChildNode() const;
    // -1 when it is no child.
    int GetOutputIdOfChild(const Ref<TrackNode>& child) const;
    bool HasEmptyOutputs() const;

    // Moves the child so that its input lies `trackOffset` from this piece's output, and joins their splines.
    void ConnectChild(const Ref<TrackNode>& child, int outputId, int childTrackInputId, Vec3 trackOffset);
    // To be called after the node has been moved.
    void FinaliseNodeMovement();
    void Disconnect();
    void DisconnectChild(const Ref<TrackNode>& child);

    TrackNode& FindRoot();
    TrackNode& FindRoot(float distance, float& distanceToRoot);
    // Searches try a node's children before anything below them, and never the node at which they start.
    Ref<TrackNode> FindNode(const Evaluator& matches) { return FindRoot().FindNodeInDescendants(matches); }
    Ref<TrackNode> FindNodeInDescendants(const Evaluator& matches) const;
    void FindNodesInDescendants(List& found, const Evaluator& matches) const;
    Ref<TrackNode> FindNodeWithTrack(const Ref<TrackBase>& track);
    // The nodes from this one down that have an empty output.
    void FindTips(List& tips);
    // The whole tree, depth first, but for this node and what lies below it.
    void FindAllPrevious(List& previous);
    void FindAllDescendants(List& found, const TrackNode* exclude) const;
    // The nodes on the longest chain from this one to a tip, plus `currentDepth`.
    int FindMaxDepth(int currentDepth = 0) const;

    float GetApproxLength() const;
    // Travel runs from 0 at the piece's start to 1 at its end.
    float GetApproximateTravelInTrack(Vec3 position) const;
    float GetApproximateLengthFromTravelInTrack(float travel) const;

    // Once a frame, on the current node: streams the objects of the whole tree in and out.
    void UpdateNodeTree(float distance, StreamingRanges ranges, TrackLayer::RangeType rangeType, LayerMgrFlags layers);
    void UpdateDownTree(float distance, const StreamingRanges& ranges, TrackLayer::RangeType rangeType,
                        LayerMgrFlags layers) const;
    void UpdateViewAssetsInRange(float distance, const StreamingRanges& ranges, TrackLayer::RangeType rangeType,
                                 LayerMgrFlags layers) const;

    void DestroyViewsInRangeFromTreeRoot(float distance, const TrackNodeLayerMgr::Clearing& clearing,
                                         LayerMgrFlags layers);
    void DestroyViewsInRangeDownTree(float distance, const TrackNodeLayerMgr::Clearing& clearing,
                                     LayerMgrFlags layers) const;
    void DestroyViewsInRange(float distance, const TrackNodeLayerMgr::Clearing& clearing, LayerMgrFlags layers) const;

private:
    template <class Action>
    void ForEachLayer(LayerMgrFlags layers, Action action) const;
    void CreateLayerMgrs(const TrackServiceProviderPtr& serviceProvider);
    BakedSplinePtr Alignment() const;

    Ref<TrackNodePool> m_ParentPool;
    Ref<TrackNode> m_ParentNode;
    List m_ChildNodes;
    Ref<TrackBase> m_TrackInstance;
    bool m_IsDynamicTrack = false;
    std::vector<std::vector<ConnectionDelta>> m_ConnectionDeltas;  // by input, then by output
    std::array<Ref<TrackNodeLayerMgr>, kLayerIdMax> m_LayerMgrs;
    float m_Speed = 0;
    Context m_ThemeContext;
    TrackUserData m_UserData;
};

}  // namespace grumm
