/*
 * Lays track pieces ahead of the hero out of pools and sends those behind back. AddTrack takes a
 * free node, hangs it on a tip of the tree below m_Current and gives it the layers that
 * ChooseLayers finds in the themed matrices. SetCurrentNode moves m_Current along and culls what
 * is no longer needed. m_ActiveTracks holds the live nodes in the order of adding, which the
 * searches along z and the culling rely on. The pools and matrices must have been filled by the
 * builder's jobs before a piece can be laid.
 */
#include "track/builder/TrackBuilder.h"

#include "bundles/pools/ObjectPoolGroup.h"
#include "bundles/pools/PooledAssetProvider.h"
#include "engine/core/Scratch.h"

namespace grumm {

namespace {

using MatrixLayer = ThemedLayerMatrices::MatrixLayer;
using LayerMgrId = TrackNode::LayerMgrId;

// What goes with one of a node's slots, and what the messages call it.
struct LayerSlot {
    LayerMgrId id;
    MatrixLayer matrix;
    // A pointer to member, so that FindLayer can serve each layer with the same code.
    std::string TrackQueueItem::*path;
    std::string_view layerName;
    std::string_view matrixName;
    std::string_view matrixTitle;
};

constexpr LayerSlot kLayerSlots[] = {
    {LayerMgrId::LaneItem, MatrixLayer::Laneitems, &TrackQueueItem::laneitem, "laneItem", "LaneItemMatrix",
     "LaneItemMatrix TracklayerMatrix"},
    {LayerMgrId::BoostLayer, MatrixLayer::Boost, &TrackQueueItem::boostLayer, "boostLayer", "boostLayerMatrix",
     "BoostLayerMatrix TracklayerMatrix"},
    {LayerMgrId::BaseMesh, MatrixLayer::BaseMeshes, &TrackQueueItem::baseMesh, "baseMesh", "baseMeshMatrix",
     "BaseMesh TrackLayerMatrix"},
    {LayerMgrId::Decoration, MatrixLayer::Decorations, &TrackQueueItem::decoration, "decoration", "decorationMatrix",
     "Decorations TrackLayerMatrix"},
};

// A layer that the item leaves blank is skipped silently, and one whose matrix is not loaded is
// logged and skipped. A loaded matrix that lacks the path is an error in the content, so that
// throws.
TrackLayerMetaPtr FindLayer(const TrackBuilder& builder, const TrackQueueItem& item, const LayerSlot& slot)
{
    const std::string& path = item.*slot.path;
    if (path.empty())
        return nullptr;
    const Ref<ThemedLayerMatrices>& matrices = builder.GetThemedLayerMatrices();
    const auto matrix = matrices ? matrices->GetMatrixWithContext(item.themeContext, slot.matrix) : nullptr;
    if (!matrix) {
        Log::Error(
            Format("[TrackBuilder] Couldn't add {0}: {1} as no {2} is loaded.", slot.layerName, path, slot.matrixName),
            &builder);
        return nullptr;
    }
    if (TrackLayerMetaPtr meta = matrix->TryGetMeta(path))
        return meta;
    throw std::runtime_error(
        Format("[TrackBuilder] AddTrack: {0} does not specify layer:{1} can be used on {2}. ( Layer "
               "Meta not found in themed Matrix:{3} for theme context:{4})",
               slot.matrixTitle, path, item.trackTemplatePath, matrix->Name(), item.themeContext));
}

// Takes the whole scene object down, not just the component. Callers don't clear their Ref: the
// code that makes these objects on demand relies on a Ref to a destroyed object testing as empty.
void DestroyObjectOf(const Ref<Component>& component)
{
    if (component)
        DestroyNow(component->GetObject());
}

}  // namespace

DESCRIBE(TrackBuilder)
{
    FIELD(data);
    FIELD(objectRangeAhead);
    FIELD(objectRangeBehind);
    FIELD(assetRangeAhead);
    FIELD(assetRangeBehind);
    FIELD(assetRequirementOversampling);
    FIELD(debugAutoGrowAssetPools);
}

// The level is read when the layer matrices are first made, so a later change has no effect until
// they are destroyed and loaded again.
void TrackBuilder::Initialise(TrackServiceProviderPtr serviceProvider, DecorationLevel level)
{
    m_ServiceProvider = std::move(serviceProvider);
    m_DecorationLevel = level;
}

Ref<SceneObject> TrackBuilder::CreateInactiveChild(std::string name)
{
    const Ref<SceneObject> child = SceneObject::Create(std::move(name), GetTransform());
    child->SetActive(false);
    return child;
}

// Made on first use, and again after DestroyTrackPool.
Ref<Transform> TrackBuilder::TrackPoolsGroup()
{
    if (!m_TrackPoolsGroup)
        m_TrackPoolsGroup = CreateInactiveChild("Track Pools")->GetTransform();
    return m_TrackPoolsGroup;
}

// Unlike the pools' group this one stays active, so that the nodes below it can be seen.
// CullActiveTracks destroys it and the next AddTrack makes another.
Ref<Transform> TrackBuilder::ActivePooledTrackGroup()
{
    if (!m_ActivePooledTrackGroup)
        m_ActivePooledTrackGroup = SceneObject::Create("Active Pooled Tracks", GetTransform())->GetTransform();
    return m_ActivePooledTrackGroup;
}

// Live nodes go first, because CullNode hands each one back to its pool, which must still exist
// then.
void TrackBuilder::DestroyAll()
{
    CullActiveTracks();
    DestroyTrackPool();
    DestroyThemedTrackLayerMatrices();
    DestroyAllPools();
}

void TrackBuilder::DestroyTrackPool()
{
    DestroyObjectOf(m_TrackPoolsGroup);
    m_TrackPools.clear();
}

void TrackBuilder::DestroyThemedTrackLayerMatrices()
{
    DestroyObjectOf(m_ThemedLayerMatrices);
}

void TrackBuilder::DestroyAllPools()
{
    DestroyObjectOf(m_LayerAssetPools);
    DestroyObjectOf(m_LayerObjectPools);
    // The themes go with their pools, so that CanAdd refuses every item until UpdatePoolsForThemes
    // has run again.
    m_LoadedAssetThemes.clear();
}

void TrackBuilder::ContextLostCheck(const Ref<Object>& nullCheck)
{
    if (!nullCheck)
        throw std::logic_error("The track builder's state was lost: it must be built again");
}

bool TrackBuilder::IsAssetThemeLoaded(const Context& context) const
{
    return std::ranges::any_of(m_LoadedAssetThemes, [&](const Context& loaded) { return loaded.Equals(context); });
}

Ref<TrackNodePool> TrackBuilder::TryGetPool(std::string_view trackPath) const
{
    const Ref<TrackNodePool>* pool = m_TrackPools.Find(trackPath);
    return pool ? *pool : nullptr;
}

Ref<TrackNode> TrackBuilder::AddTrack(const TrackQueueItem& item, int tipId)
{
    // All refusals come before a node is taken, so a refused item changes nothing. The lookups
    // below repeat those of CanAdd and can be used unchecked.
    if (!CanAdd(item, tipId))
        return nullptr;
    const Ref<TrackNode> node = TryGetPool(item.trackTemplatePath)->TakeFromPool();
    node->GetTransform().SetParent(ActivePooledTrackGroup(), Keep::LocalPose);
    m_ActiveTracks.push_back(node);

    if (m_Current) {
        const Ref<TrackNode> tip = FindTip(tipId);
        // The index of the first free output: children {A, empty, empty} give 1. This relies on
        // FindTips giving only nodes with a free output.
        const auto firstEmpty = std::ranges::find(tip->ChildNodes(), Ref<TrackNode>());
        tip->ConnectChild(node, static_cast<int>(firstEmpty - tip->ChildNodes().begin()), 0, item.trackOffset);
    } else {
        // A root has no parent to connect to, so its offset is its pose within the group.
        node->GetTransform().SetLocalPose(item.trackOffset, kNoRotation, Vec3(1));
        node->FinaliseNodeMovement();
        m_Current = node;
    }
    node->GetObject().SetActive(true);
    // ChooseLayers runs before AddTrackLayers is entered, so when it throws, the node is already
    // connected and active.
    node->AddTrackLayers(item.speed, item.themeContext, item.userData, ChooseLayers(item));
    return node;
}

bool TrackBuilder::CanAdd(const TrackQueueItem& item, int tipId) const
{
    const auto refuse = [&](const std::string& why) {
        Log::Error("Cannot add TrackQueueItem as " + why, this);
        return false;
    };
    if (!IsAssetThemeLoaded(item.themeContext))
        return refuse(Format("Assets Pools are not loaded for Theme Context:{0}", item.themeContext));
    if (const Ref<TrackNodePool> pool = TryGetPool(item.trackTemplatePath); !pool || pool->Count() == 0)
        return refuse(Format("there is no free node for Track:{0}", item.trackTemplatePath));
    // Without a current node the piece becomes the root and tipId is ignored.
    if (m_Current && !FindTip(tipId))
        return refuse(Format("the track has no tip:{0}", tipId));
    return true;
}

// Needs a current node. An id is a position in the list that FindTips gives for the tree as it is
// now, so it may mean another tip once a piece is added or the current node moves.
Ref<TrackNode> TrackBuilder::FindTip(int tipId) const
{
    Scratch<Ref<TrackNode>> tips;
    m_Current->FindTips(tips);
    return tipId >= 0 && tipId < std::ssize(tips) ? tips[tipId] : nullptr;
}

// Looks up all the layers before it dequeues a config, so that a lookup that throws uses up none.
// The configs are then dequeued in kLayerSetOrder, not in the order of the table.
TrackNode::LayerChoices TrackBuilder::ChooseLayers(const TrackQueueItem& item) const
{
    TrackNode::LayerChoices choices;
    for (const LayerSlot& slot : kLayerSlots)
        choices[size_t(slot.id)].meta = FindLayer(*this, item, slot);
    for (const LayerMgrId id : TrackNode::kLayerSetOrder) {
        if (TrackNode::LayerChoice& choice = choices[size_t(id)]; choice.meta)
            choice.configIdx = choice.meta->DequeueConfigIdx(item.speed);
    }
    return choices;
}

void TrackBuilder::SetCurrentNode(Ref<TrackNode> node, int cullStartOffset)
{
    m_Current = node;
    if (!node) {
        CullActiveTracks();
        return;
    }
    ++node->ParentPool()->playCount;
    // In a chain A-B-C-D with D current, an offset of 2 steps up to B, and A is culled. If the
    // chain ends before the offset is reached, node becomes empty and nothing is culled.
    for (int step = 0; step < cullStartOffset && node; ++step)
        node = node->ParentNode();
    if (node)
        CullBefore(node);
}

void TrackBuilder::CullBefore(Ref<TrackNode> node)
{
    // The nodes are collected first, since CullNode cuts the links that the search follows.
    Scratch<Ref<TrackNode>> previous;
    node->FindAllPrevious(previous);
    for (const Ref<TrackNode>& old : previous)
        CullNode(old);
}

// Takes the node by value: CullActiveTracks passes an element of m_ActiveTracks, and a reference
// to it would not survive the erase. A node that is not live is ignored, so it can't go back to
// its pool twice.
void TrackBuilder::CullNode(Ref<TrackNode> node)
{
    const bool wasLive = std::erase(m_ActiveTracks, node) > 0;
    if (!wasLive || !node)
        return;
    // With no current node, the next AddTrack lays a new root.
    if (m_Current == node)
        m_Current = nullptr;
    node->Disconnect();
    node->ParentPool()->ReturnToPool(node);
}

void TrackBuilder::CullActiveTracks()
{
    m_Current = nullptr;
    // Newest first, so children leave before the parents that they were connected to. The group is
    // destroyed only afterwards, as it would take any node still below it along.
    while (!m_ActiveTracks.empty())
        CullNode(m_ActiveTracks.back());
    DestroyObjectOf(m_ActivePooledTrackGroup);
}

// Needs a current node. The ranges are in metres, so travel is first turned into a length along
// the piece.
void TrackBuilder::UpdateFromCurrentNode(float travel, TrackNode::LayerMgrFlags layers)
{
    m_Current->UpdateNodeTree(m_Current->GetApproximateLengthFromTravelInTrack(travel),
                              {objectRangeAhead, objectRangeBehind, assetRangeAhead, assetRangeBehind},
                              TrackLayer::RangeType::Partial, layers);
}

// Takes the first node that ends beyond z. With pieces at 0 to 50 and 50 to 120, z = 85 gives the
// second at 35 / 70 = 0.5, inside; z = -10 gives the first at 0, and z = 130 the last at 1, both
// outside.
TrackBuilder::ClosestNode TrackBuilder::FindClosestNodeFast(float z) const
{
    for (const Ref<TrackNode>& node : m_ActiveTracks) {
        const float start = node->TrackInstance()->instance()->GetTransform().Position().z;
        const float length = node->GetApproxLength();
        if (z < start + length)
            return {node, Clamp01((z - start) / length), z >= start};
    }
    return m_ActiveTracks.empty() ? ClosestNode{} : ClosestNode{m_ActiveTracks.back(), 1, false};
}

Ref<TrackNode> TrackBuilder::FindClosestNodeOnLanes(Vec3 position, ClosestSplineResult& closest) const
{
    closest = {};
    Ref<TrackNode> closestNode;
    for (const Ref<TrackNode>& node : m_ActiveTracks) {
        const ClosestSplineResult result = node->TrackInstance()->FindClosestPointOnLanes(position);
        // Until some piece has a result, each node replaces the one before. If no lane is found at
        // all, the last node is returned with an empty result, so callers must check closest. On a
        // tie the earlier node stays.
        if (!closest.HasResult() || (result.HasResult() && result.distanceSqToSpline < closest.distanceSqToSpline)) {
            closest = result;
            closestNode = node;
        }
    }
    return closestNode;
}

ClosestSplineResult TrackBuilder::FindLaneSpline(Vec3 position) const
{
    for (const Ref<TrackNode>& node : m_ActiveTracks) {
        TrackBase& piece = *node->TrackInstance();
        const float start = piece.GetTransform().Position().z;
        // The end is exclusive, so a position exactly on a joint belongs to the piece that starts
        // there. Where branches span the same z, the first added that has a lane result wins.
        if (position.z < start || position.z >= start + node->GetApproxLength())
            continue;
        if (const ClosestSplineResult result = piece.FindClosestPointOnLanes(position); result.HasResult())
            return result;
    }
    return {};
}

Ref<TrackNode> TrackBuilder::FindActiveNodeWithTrack(const Ref<TrackBase>& trackInstance) const
{
    const auto found = std::ranges::find(m_ActiveTracks, trackInstance, &TrackNode::TrackInstance);
    return found == m_ActiveTracks.end() ? nullptr : *found;
}

}  // namespace grumm
