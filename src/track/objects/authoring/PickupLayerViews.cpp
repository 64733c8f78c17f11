/*
 * Turns the data of pick-up layers into exhibits for the base view to draw, and into outlines for
 * the gizmos. The exhibits are worked out afresh from the data on each call, so an edit shows at
 * the next draw. Rows and jump arcs are placed through FrameAt, which makes them follow the spline
 * onward from the object, while a placeholder stands at the object's own position.
 */
#include "track/objects/authoring/PickupLayerViews.h"

#include "engine/render/DebugLines.h"
#include "track/objects/Run.h"
#include "track/objects/pickups/JumpPathData.h"
#include "track/objects/pickups/PickupPath.h"
#include "track/objects/pickups/PlaceholderPickup.h"

namespace grumm {

DESCRIBE(PickupLayerViewBase) {}

void PickupLayerViewBase::StackCandidates(std::vector<Exhibit>& shown, SplinePose pose, const std::string& fallback,
                                          std::span<const std::string> candidates)
{
    shown.push_back({fallback, {}, pose});
    for (const std::string& candidate : candidates) {
        // The pose is a copy, so climbing leaves the caller's untouched. Two candidates stand at 1
        // and 2, with the fallback at 0.
        pose = pose.Offset({0, 1});
        shown.push_back({candidate, {}, pose});
    }
}

DESCRIBE(PlaceholderPickupLayerView) {}

std::string PlaceholderPickupLayerView::Caption() const
{
    std::string names;
    // The space goes in only once there is a name before it. Without candidates the caption is
    // empty.
    for (const std::string& candidate : DataAs<PlaceholderPickupData>().validPickupModels)
        names += (names.empty() ? "" : " ") + ResMan::PrettyAssetName(candidate);
    return names;
}

std::vector<TrackObjectLayerView::Exhibit> PlaceholderPickupLayerView::Exhibits() const
{
    const PlaceholderPickupData& slot = DataAs<PlaceholderPickupData>();
    std::vector<Exhibit> shown;
    StackCandidates(shown, GetObjectPosition(), slot.fallbackPickupModel, slot.validPickupModels);
    return shown;
}

DESCRIBE(PickupPathLayerView) {}

std::string PickupPathLayerView::GetTrackObjectTypeName() const
{
    return DataAs<PickupPathData>().skyPickup ? "PathSky" : "Path";
}

// A row of 25 that starts at 90 on a spline of 100 is cut to 10. Without a spline the full zone
// length holds.
float PickupPathLayerView::Length() const
{
    const PickupPathData& row = DataAs<PickupPathData>();
    const BakedSplinePtr spline = FindCachedLocalSpline();
    return spline ? std::min(row.zoneLength, spline->Length() - row.layerSplineDist) : row.zoneLength;
}

// The row's offset is applied within the spline's frame at the same distance, so it turns with the
// track.
SplinePose PickupPathLayerView::PoseAt(float zoneDistance) const
{
    return FrameAt(zoneDistance) * DataAs<PickupPathData>().GetPickupSplineOffset(zoneDistance);
}

std::vector<TrackObjectLayerView::Exhibit> PickupPathLayerView::Exhibits() const
{
    const PickupPathData& row = DataAs<PickupPathData>();
    std::vector<Exhibit> shown;
    // Pick-ups stand at whole multiples of the spacing from the row's start: a spacing of 2 gives
    // 0, 2, 4 and so on.
    for (int index = 0, count = row.GetPickupCount(Length()); index < count; ++index)
        shown.push_back({row.modelTemplatePath, row.collisionTemplatePath, PoseAt(row.spacing * float(index))});
    return shown;
}

void PickupPathLayerView::DrawGizmos(bool selected)
{
    Super::DrawGizmos(selected);
    const float length = Length();
    // Yellow is the line the pick-ups follow, grey the bare spline. A length of 3.1 gives 16
    // yellow segments and 7 grey ones.
    DrawPath(CeilToInt(length * 5), Color::Yellow(),
             [&](float fraction) { return PoseAt(fraction * length).position; });
    DrawPath(CeilToInt(length * 2), Color::Grey(), [&](float fraction) { return FrameAt(fraction * length).position; });
}

DESCRIBE(JumpPathLayerView)
{
    FIELD(viewVelocityPercentage);
    FIELD(viewCoinJumpUpgradeLevel);
}

std::string JumpPathLayerView::GetTrackObjectTypeName() const
{
    return DataAs<JumpPathData>().IsBoostJump() ? "JumpBoost" : "Jump";
}

std::vector<SplinePose> JumpPathLayerView::Arc(float pace) const
{
    const JumpPathData& jump = DataAs<JumpPathData>();
    // Without a hero to ask, a default one supplies the speeds, so the arc can still be drawn.
    const Run::Hero hero = Run::FindHero().value_or(Run::Hero());
    std::vector<SplinePose> arc;
    jump.CalcLocalJumpPositions(arc, Lerp(hero.minSpeed, hero.maxSpeed, pace));
    // The z of each arc pose is read as a distance along the spline, which bends the arc with the
    // track.
    for (SplinePose& pose : arc)
        pose = FrameAt(pose.position.z) * jump.SplineOffsetOf(pose);
    return arc;
}

std::vector<TrackObjectLayerView::Exhibit> JumpPathLayerView::Exhibits() const
{
    const JumpPathData& jump = DataAs<JumpPathData>();
    const std::vector<SplinePose> arc = Arc(viewVelocityPercentage);
    std::vector<Exhibit> shown;
    if (!jump.IsBoostJump()) {
        for (const SplinePose& pose : arc)
            shown.push_back({jump.modelTemplatePath, jump.collisionTemplatePath, pose});
    } else if (!arc.empty()) {
        // The last poses are kept free of coins. If the arc has no more poses than the reserve,
        // the loop places none, and the stack still goes on the last pose.
        const int onArc = int(arc.size()) - JumpPathData::kPlaceholderEndReserve;
        for (int index = 0; index < onArc; ++index) {
            // The fraction runs from 0 to 1 over the coins: five of them give 0, 0.25, 0.5, 0.75
            // and 1. The lower bound of 1 avoids dividing by zero for a single coin.
            const std::string path(
                Run::CoinJumpPickup(float(index) / float(std::max(onArc - 1, 1)), viewCoinJumpUpgradeLevel));
            // Loaded here only to report a bad path; the exhibit is added either way.
            if (!LoadTemplate(path))
                Log::Error("Couldn't load pickup:" + path, this);
            shown.push_back({path, {}, arc[size_t(index)]});
        }
        StackCandidates(shown, arc.back(), jump.fallbackPlaceholderPickup, jump.placeholderPickups);
    }
    return shown;
}

void JumpPathLayerView::DrawGizmos(bool selected)
{
    Super::DrawGizmos(selected);
    // Green is the least speed, red the greatest and grey the chosen one. An arc of fewer than two
    // poses draws nothing.
    for (const auto& [pace, color] : {std::pair{0.f, Color::Green()}, std::pair{1.f, Color::Red()},
                                      std::pair{viewVelocityPercentage, Color::Grey()}}) {
        const std::vector<SplinePose> arc = Arc(pace);
        for (size_t index = 1; index < arc.size(); ++index)
            DebugLines::Line(arc[index - 1].position, arc[index].position, color);
    }
    if (selected)
        DrawPoolingRangeGizmos();
}

}  // namespace grumm
