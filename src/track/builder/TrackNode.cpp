/*
 * Joins track pieces into a tree and passes the hero's distance through it to the layers on each
 * piece. Initialise must come first, as it makes the child slots, layer managers and connection
 * deltas that other methods use. ConnectChild places and links a child; AddTrackLayers fills the
 * layer slots. For streaming and clearing, FindRoot climbs while adding up lengths, and a second
 * pass runs down subtracting them, so that each node gets the distance past its own start. Links
 * are kept at both ends, so ConnectChild and DisconnectChild change the two together.
 */
#include "track/builder/TrackNode.h"

#include "base/scene/Generic.h"
#include "track/builder/TrackNodePool.h"
#include "track/pieces/DynamicTrack.h"

namespace grumm {

namespace {

// The child slots that are taken.
auto Connected(const TrackNode::List& slots)
{
    return slots | std::views::filter([](const Ref<TrackNode>& child) { return bool(child); });
}

}  // namespace

DESCRIBE(TrackNode) {}

void TrackNode::Initialise(const TrackServiceProviderPtr& serviceProvider, Ref<TrackNodePool> parentPool,
                           Ref<TrackBase> instance)
{
    m_ParentPool = std::move(parentPool);
    m_TrackInstance = std::move(instance);
    m_IsDynamicTrack = bool(m_TrackInstance.As<DynamicTrack>());
    m_ChildNodes.resize(m_TrackInstance->outputConnections.size());

    // Parented first and reset after, so that the reset puts the piece at the node's own origin.
    m_TrackInstance->GetTransform().SetParent(GetTransform());
    Generic::ObjectLocalReset(m_TrackInstance);
    m_TrackInstance->parentNode = this;
    m_TrackInstance->BuildInstance();
    m_TrackInstance->SetSplineAutoRefresh(false);

    // Needs the built piece and m_IsDynamicTrack, both ready by now, to measure the connections.
    BakeConnectionDeltas();
    CreateLayerMgrs(serviceProvider);
}

void TrackNode::CreateLayerMgrs(const TrackServiceProviderPtr& serviceProvider)
{
    for (const LayerMgrId id : EnumValues<LayerMgrId>()) {
        // A scene object for each slot lets SetLayerVisible switch one layer off without touching
        // the others.
        const Ref<SceneObject> object = SceneObject::Create("LayerMgr:" + EnumName(id), GetTransform());
        m_LayerMgrs[size_t(id)] = object->AddComponent<TrackNodeLayerMgr>();
        GetLayerMgr(id).Initialise(this, serviceProvider);
    }
}

void TrackNode::BakeConnectionDeltas()
{
    TrackBase& piece = *m_TrackInstance;
    m_ConnectionDeltas.assign(piece.inputConnections.size(), {});
    for (int input = 0; input < std::ssize(piece.inputConnections); ++input) {
        const SplinePose from = piece.GetConnectionPosRot(TrackConnectionDirection::Input, input);
        for (int output = 0; output < std::ssize(piece.outputConnections); ++output) {
            const SplinePose to = piece.GetConnectionPosRot(TrackConnectionDirection::Output, output);
            // A dynamic piece may bend, so the length of its path is taken; on a fixed one it is
            // the straight line between the two connections.
            const float length = m_IsDynamicTrack ? GetApproxLength() : Distance(from.position, to.position);
            m_ConnectionDeltas[input].push_back(
                {length, Inverse(from.rotation) * to.rotation, to.position - from.position});
        }
    }
}

const TrackNode::ConnectionDelta& TrackNode::GetConnectionDelta(int inputId, int outputId) const
{
    return m_ConnectionDeltas.at(inputId).at(outputId);
}

const std::string& TrackNode::TrackTemplatePath() const
{
    return m_ParentPool->GetTrackTemplateInfo().trackTemplatePath;
}

void TrackNode::AddTrackLayers(float speed, const Context& themeContext, TrackUserData userData,
                               const LayerChoices& layers)
{
    m_Speed = speed;
    m_ThemeContext = themeContext;
    m_UserData = std::move(userData);
    for (const LayerMgrId id : kLayerSetOrder) {
        if (const LayerChoice& choice = layers[size_t(id)]; choice.meta)
            GetLayerMgr(id).SetLayer(choice.meta, themeContext, choice.configIdx);
    }
    // A node that is used again may have had its lane items hidden before.
    SetLayerVisible(LayerMgrId::LaneItem, true);
}

template <class Action>
void TrackNode::ForEachLayer(LayerMgrFlags layers, Action action) const
{
    for (int slot = 0; slot < kLayerIdMax; ++slot) {
        // Bit n stands for slot n: a mask of 5 visits slots 0 and 2, if they have a layer.
        if (HasAny(layers, LayerMgrFlags(1 << slot)) && m_LayerMgrs[slot]->HasLayer())
            std::invoke(action, *m_LayerMgrs[slot]);
    }
}

void TrackNode::ReturnAllViewObjects(LayerMgrFlags layers) const
{
    ForEachLayer(layers, &TrackNodeLayerMgr::ReturnAllViewObjects);
}

void TrackNode::OnTrackReturnToToPool()
{
    // The links to parent and children are not dropped here; that is Disconnect's work.
    ForEachLayer(LayerMgrFlags::All, &TrackNodeLayerMgr::ClearLayer);
    m_ThemeContext = {};
    m_UserData = nullptr;
}

Ref<TrackNode> TrackNode::GetAnyChildNode() const
{
    auto children = Connected(m_ChildNodes);
    return children.empty() ? nullptr : children.front();
}

int TrackNode::GetOutputIdOfChild(const Ref<TrackNode>& child) const
{
    const auto slot = std::ranges::find(m_ChildNodes, child);
    // An empty `child` would match the first empty slot, so it is ruled out here.
    return child && slot != m_ChildNodes.end() ? static_cast<int>(slot - m_ChildNodes.begin()) : -1;
}

bool TrackNode::HasEmptyOutputs() const
{
    // False for a piece with no outputs, which therefore never counts as a tip.
    return std::ranges::any_of(m_ChildNodes, std::logical_not());
}

void TrackNode::ConnectChild(const Ref<TrackNode>& child, int outputId, int childTrackInputId, Vec3 trackOffset)
{
    TrackBase& childPiece = *child->m_TrackInstance;
    const SplinePose output = m_TrackInstance->GetConnectionPosRot(TrackConnectionDirection::Output, outputId);
    const SplinePose input = childPiece.GetConnectionPosRot(TrackConnectionDirection::Input, childTrackInputId);

    // The output's pose times the inverse of the input's, with the small terms summed first: a run goes a long way.
    Transform& moved = child->GetTransform();
    const Quat turn = output.rotation * Inverse(input.rotation);
    // Lands the child's input on the output. With no rotation or offset, an output at z 100, the
    // child at 0 and its input at 2, the child goes to 100 + (0 - 2) = 98 and its input to 100.
    moved.SetPositionAndRotation(output.position + turn * (moved.Position() - input.position + trackOffset),
                                 Normalized(turn * moved.Rotation()));

    // Lets go of the child that holds this output, if any, before the slot is overwritten;
    // otherwise that child would go on naming this node as its parent.
    DisconnectChild(m_ChildNodes.at(outputId));
    m_ChildNodes[outputId] = child;
    child->m_ParentNode = this;
    m_TrackInstance->ConnectOutput(outputId, childPiece, childTrackInputId);
    child->FinaliseNodeMovement();
}

void TrackNode::FinaliseNodeMovement()
{
    m_TrackInstance->OnTrackMoveCompleted();
}

void TrackNode::Disconnect()
{
    if (m_ParentNode)
        m_ParentNode->DisconnectChild(this);
    for (const Ref<TrackNode>& child : m_ChildNodes)
        DisconnectChild(child);
    m_TrackInstance->DisconnectAll();
}

void TrackNode::DisconnectChild(const Ref<TrackNode>& child)
{
    // `child` may refer to the very slot that is emptied, as it does in the calls from Disconnect
    // and ConnectChild, so the parent link is cleared through the value that exchange returns.
    if (const int outputId = GetOutputIdOfChild(child); outputId >= 0)
        std::exchange(m_ChildNodes[outputId], nullptr)->m_ParentNode = nullptr;
}

TrackNode& TrackNode::FindRoot()
{
    return m_ParentNode ? m_ParentNode->FindRoot() : *this;
}

TrackNode& TrackNode::FindRoot(float distance, float& distanceToRoot)
{
    // Each ancestor adds its length: 10 m into this node, after pieces of 50 and 40, is 100 m from
    // the root's start. The root writes last, so its sum is the one that remains.
    distanceToRoot = distance;
    return m_ParentNode ? m_ParentNode->FindRoot(distance + m_ParentNode->GetApproxLength(), distanceToRoot) : *this;
}

Ref<TrackNode> TrackNode::FindNodeInDescendants(const Evaluator& matches) const
{
    for (const Ref<TrackNode>& child : Connected(m_ChildNodes)) {
        if (matches(*child))
            return child;
    }
    // This is not breadth first over the whole tree: all that lies below the first child is
    // searched before the second child's children.
    for (const Ref<TrackNode>& child : Connected(m_ChildNodes)) {
        if (const Ref<TrackNode> found = child->FindNodeInDescendants(matches))
            return found;
    }
    return nullptr;
}

void TrackNode::FindNodesInDescendants(List& found, const Evaluator& matches) const
{
    for (const Ref<TrackNode>& child : Connected(m_ChildNodes)) {
        if (matches(*child))
            found.push_back(child);
    }
    for (const Ref<TrackNode>& child : Connected(m_ChildNodes))
        child->FindNodesInDescendants(found, matches);
}

Ref<TrackNode> TrackNode::FindNodeWithTrack(const Ref<TrackBase>& track)
{
    return FindNode([&](const TrackNode& node) { return node.m_TrackInstance == track; });
}

void TrackNode::FindTips(List& tips)
{
    if (HasEmptyOutputs())
        tips.emplace_back(this);
    FindNodesInDescendants(tips, &TrackNode::HasEmptyOutputs);
}

void TrackNode::FindAllPrevious(List& previous)
{
    TrackNode& root = FindRoot();
    if (&root == this)
        return;
    previous.emplace_back(root);
    // Passing this node as the one to exclude prunes everything below it too.
    root.FindAllDescendants(previous, this);
}

void TrackNode::FindAllDescendants(List& found, const TrackNode* exclude) const
{
    for (const Ref<TrackNode>& child : Connected(m_ChildNodes)) {
        if (child.Get() == exclude)
            continue;
        found.push_back(child);
        child->FindAllDescendants(found, exclude);
    }
}

int TrackNode::FindMaxDepth(int currentDepth) const
{
    // From the default depth, a node without children gives 1 and a chain of three gives 3.
    int deepest = currentDepth + 1;
    for (const Ref<TrackNode>& child : Connected(m_ChildNodes))
        deepest = std::max(deepest, child->FindMaxDepth(currentDepth + 1));
    return deepest;
}

float TrackNode::GetApproxLength() const
{
    if (m_IsDynamicTrack)
        return static_cast<DynamicTrack&>(*m_TrackInstance).dynamicPath->Length();
    return m_TrackInstance->localBounds().Size().z;
}

BakedSplinePtr TrackNode::Alignment() const
{
    return m_TrackInstance->GetCachedSpline(*m_TrackInstance->alignmentSplines.at(0));
}

float TrackNode::GetApproximateTravelInTrack(Vec3 position) const
{
    // On a dynamic piece travel comes from the nearest point of the spline. On a fixed one it is z
    // within the local bounds: 10 in bounds from 0 to 40 gives 0.25.
    if (m_IsDynamicTrack)
        return Alignment()->GetNearestPointTFCatmulRom(position);
    const Bounds& bounds = m_TrackInstance->localBounds();
    const float z = m_TrackInstance->GetTransform().InverseTransformPoint(position).z;
    return InverseLerp(bounds.Min().z, bounds.Max().z, z);
}

float TrackNode::GetApproximateLengthFromTravelInTrack(float travel) const
{
    return m_IsDynamicTrack ? Alignment()->TFToDistance(travel) : Clamp01(travel) * GetApproxLength();
}

void TrackNode::UpdateNodeTree(float distance, StreamingRanges ranges, TrackLayer::RangeType rangeType,
                               LayerMgrFlags layers)
{
    float distanceToRoot = 0;
    // Starts at the root because nodes behind the current one, and on other branches, need
    // updating too.
    const TrackNode& root = FindRoot(distance, distanceToRoot);
    root.UpdateDownTree(distanceToRoot, ranges, rangeType, layers);
}

void TrackNode::UpdateDownTree(float distance, const StreamingRanges& ranges, TrackLayer::RangeType rangeType,
                               LayerMgrFlags layers) const
{
    UpdateViewAssetsInRange(distance, ranges, rangeType, layers);
    // A hero 10 m into a 50 m piece is 40 m short of its children, so they get -40.
    for (const Ref<TrackNode>& child : Connected(m_ChildNodes))
        child->UpdateDownTree(distance - GetApproxLength(), ranges, rangeType, layers);
}

void TrackNode::UpdateViewAssetsInRange(float distance, const StreamingRanges& ranges, TrackLayer::RangeType rangeType,
                                        LayerMgrFlags layers) const
{
    // Out of reach as a whole: with ranges of 100 ahead and 20 behind, a 50 m node is emptied at
    // -120, and also at 80, where its end is 30 m back.
    if (distance < -ranges.objectAhead || distance - GetApproxLength() > ranges.objectBehind)
        ReturnAllViewObjects(layers);
    else
        ForEachLayer(layers,
                     [&](TrackNodeLayerMgr& layer) { layer.UpdateViewAssetsInRange(distance, ranges, rangeType); });
}

void TrackNode::DestroyViewsInRangeFromTreeRoot(float distance, const TrackNodeLayerMgr::Clearing& clearing,
                                                LayerMgrFlags layers)
{
    float distanceToRoot = 0;
    const TrackNode& root = FindRoot(distance, distanceToRoot);
    root.DestroyViewsInRangeDownTree(distanceToRoot, clearing, layers);
}

void TrackNode::DestroyViewsInRangeDownTree(float distance, const TrackNodeLayerMgr::Clearing& clearing,
                                            LayerMgrFlags layers) const
{
    DestroyViewsInRange(distance, clearing, layers);
    for (const Ref<TrackNode>& child : Connected(m_ChildNodes))
        child->DestroyViewsInRangeDownTree(distance - GetApproxLength(), clearing, layers);
}

void TrackNode::DestroyViewsInRange(float distance, const TrackNodeLayerMgr::Clearing& clearing,
                                    LayerMgrFlags layers) const
{
    // No node is skipped for its distance here; each layer tests its own objects.
    ForEachLayer(layers, [&](TrackNodeLayerMgr& layer) { layer.DestroyViewsInRange(distance, clearing); });
}

}  // namespace grumm
