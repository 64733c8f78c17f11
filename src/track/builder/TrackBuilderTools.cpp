/*
 * Two aids built on TrackBuilder: a search for a respawn point ahead of a position, and a
 * component that streams track around its own object. The search starts at the node closest in z
 * and follows one child per node, asking two layers of each. The tester, each frame, writes its
 * radii to the builder, makes the node nearest to itself current and updates from there, then
 * draws lines and spheres to show the result.
 */
#include "track/builder/TrackBuilderTools.h"

#include "engine/render/DebugLines.h"
#include "track/builder/TrackBuilder.h"

namespace grumm {

namespace {

constexpr float kTesterRadius = 2;

Ref<ITrackObjectTrackView> FindFarthestRespawn(const TrackNodeLayerMgr& layer, Vec3 start)
{
    Ref<ITrackObjectTrackView> farthest;
    float smallestZ = kMaxFloat;
    for (int viewId = 0; viewId < layer.MaxLayerViews(); ++viewId) {
        const Ref<ITrackObjectTrackView>& view = layer.GetView(viewId);
        if (!view || !view->IsRespawnPoint())
            continue;
        // This is `start` in the view's own space, so z is negative when the view lies ahead. Of
        // two views giving -10 and -35 the second is kept, and one giving 5 is already passed.
        const float z = view->GetTransform().InverseTransformPoint(start).z;
        if (z <= 0 && z < smallestZ) {
            smallestZ = z;
            farthest = view;
        }
    }
    return farthest;
}

}  // namespace

Ref<ITrackObjectTrackView> TrackBuilderTools::FindNextRespawn(const TrackBuilder& builder, Vec3 start)
{
    for (Ref<TrackNode> node = builder.FindClosestNodeFast(start.z).node; node; node = node->GetAnyChildNode()) {
        // A respawn point in the base mesh wins over any in the lane items of the same node.
        for (const auto slot : {TrackNode::LayerMgrId::BaseMesh, TrackNode::LayerMgrId::LaneItem}) {
            if (const Ref<ITrackObjectTrackView> respawn = FindFarthestRespawn(node->GetLayerMgr(slot), start))
                return respawn;
        }
    }
    return nullptr;
}

DESCRIBE(TrackBuilderRangeTester)
{
    FIELD(target);
    FIELD(objectRadius);
    FIELD(assetRadius);
}

void TrackBuilderRangeTester::OnFrame()
{
    if (!target)
        return DrawGizmos(std::nullopt);
    target->objectRangeAhead = target->objectRangeBehind = objectRadius;
    // The asset range is held within the object range: 80 against 50 becomes 50.
    target->assetRangeAhead = target->assetRangeBehind = Clamp(assetRadius, 0.0f, objectRadius);

    ClosestSplineResult closest;
    const Ref<TrackNode> node = target->FindClosestNodeOnLanes(GetTransform().Position(), closest);
    target->SetCurrentNode(node, std::numeric_limits<int>::max());
    if (!closest.HasResult())
        return DrawGizmos(std::nullopt);

    const Vec3 lanePoint = closest.spline->GetCachedFromTrack()->InterpolateFast(closest.tf);
    target->UpdateFromCurrentNode(node->GetApproximateTravelInTrack(lanePoint), TrackNode::LayerMgrFlags::All);
    DrawGizmos(lanePoint);
}

void TrackBuilderRangeTester::DrawGizmos(std::optional<Vec3> lanePoint) const
{
    const Vec3 position = GetTransform().Position();
    DebugLines::WireSphere(position, kTesterRadius, Color::Yellow());
    if (lanePoint)
        DebugLines::Line(position, *lanePoint, Color::Yellow());
    DebugLines::WireSphere(lanePoint.value_or(position), objectRadius, Color::Yellow());
    DebugLines::WireSphere(lanePoint.value_or(position), assetRadius, Color::Green());
}

}  // namespace grumm
