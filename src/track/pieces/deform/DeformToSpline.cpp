/*
 * Reads poses from a guide spline and lays control points on them, either in a new baked spline or
 * in an existing kit spline. Positions along the guide are given in tf, and a section by its start
 * and length in tf. The reads go through PoseAt or ClampedPose, which near an end take the control
 * point's own pose instead of interpolating. The component itself watches its spline for
 * refreshes, which can raise the rebuild flag, and draws it as debug lines.
 */
#include "track/pieces/deform/DeformToSpline.h"

#include "engine/render/DebugLines.h"
#include "track/pieces/deform/DeformToSplineReference.h"
#include "track/pieces/splines/BakedSplineFactory.h"
#include "track/pieces/splines/SplineExtensions.h"

namespace grumm {
namespace {

// The tf of one of `count` points that are spread evenly over a section.
float SpreadTf(int index, int count, float startTf, float tfLength)
{
    // Both ends of the section are included: the third of five points over a section from 0.5 with
    // length 0.4 gets 2 / 4 * 0.4 + 0.5 = 0.7.
    return InverseLerp(0, static_cast<float>(count - 1), static_cast<float>(index)) * tfLength + startTf;
}

void Place(Transform& target, const SplinePose& pose)
{
    target.SetPositionAndRotation(pose.position, pose.rotation);
}

SplinePose ClampedPose(KitSpline& spline, float tf)
{
    // A tf outside 0 to 1 also fails this test and takes the pose of the nearer end, so 1.2 gives
    // the last control point.
    if (tf > DeformToSpline::clampDistance && tf < 1 - DeformToSpline::clampDistance)
        return {spline.Interpolate(tf), spline.GetOrientationFast(tf)};
    const ControlPoint& end = spline.PointAt(tf < 0.5f ? 0 : spline.ControlPointCount() - 1);
    return {end.Position(), end.Rotation()};
}

}  // namespace

DESCRIBE(DeformToSpline::TemplateRef)
{
    FIELD(obj);
    FIELD(refSplineDistance);
    FIELD(positionOffset);
    FIELD(rotationOffset);
}

DESCRIBE(DeformToSpline)
{
    FIELD(m_Spline);
    FIELD(referenceMesh);
    FIELD(mode);
    FIELD(autoRebuild);
    FIELD(rebuild);
    FIELD(blendIntoNextCurveSize);
    FIELD(drawSpline);
    FIELD(addMeshCollider);
    FIELD(hideMesh);
}

DeformToSpline::FillPlan DeformToSpline::CalculateScaleAndIterations(Mode mode, float targetLength, float refLength)
{
    // The number of reference lengths that go into the target. For 27 over 10 it is 2.7:
    // RepeatAndScale makes 3 copies at 0.9, ScaleToFill one at 2.7, and RepeatNoScale 2 at full
    // size, leaving 7 uncovered.
    const float fits = refLength > 0 ? targetLength / refLength : 1;
    switch (mode) {
    case Mode::RepeatAndScale: {
        // At least one copy, even where the target is shorter than half the reference; 4 over 10
        // gives one copy at 0.4.
        const int iterations = std::max(RoundToInt(fits), 1);
        return {fits / static_cast<float>(iterations), iterations};
    }
    case Mode::OnceNoScale: return {1, 1};
    case Mode::ScaleToFill: return {fits, 1};
    case Mode::RepeatNoScale: return {1, std::max(TruncateToInt(fits), 1)};
    }
    return {};
}

std::optional<SplinePose> DeformToSpline::EndPose(const IBakedSpline& spline, float tf, float clamp)
{
    // No value means that the tf lies between the ends, and the caller reads the pose from the
    // spline in its own way. The clamp is a parameter because DeformMeshSimple brings its own.
    if (tf <= clamp)
        return SplinePose{spline.GetFirstControlPointPos(), spline.GetFirstControlPointRot()};
    if (tf >= 1 - clamp)
        return SplinePose{spline.GetLastControlPointPos(), spline.GetLastControlPointRot()};
    return std::nullopt;
}

SplinePose DeformToSpline::PoseAt(const IBakedSpline& spline, float tf)
{
    const std::optional<SplinePose> end = EndPose(spline, tf, clampDistance);
    return end ? *end : SplinePose{spline.Interpolate(tf), spline.GetOrientationFast(tf)};
}

Vec3 DeformToSpline::Interpolate(const IBakedSpline& spline, float tf)
{
    return PoseAt(spline, tf).position;
}

Vec3 DeformToSpline::Interpolate(KitSpline& spline, float tf)
{
    return ClampedPose(spline, tf).position;
}

Quat DeformToSpline::GetOrientationFast(const IBakedSpline& spline, float tf)
{
    return PoseAt(spline, tf).rotation;
}

Quat DeformToSpline::GetOrientationFast(KitSpline& spline, float tf)
{
    return ClampedPose(spline, tf).rotation;
}

void DeformToSpline::DeformSplineEqualPoints(const IBakedSpline& guide, KitSpline& subject, Vec2 offset,
                                             float guideStartTf, float guideTfLength, bool refreshSubject)
{
    const int count = guide.ControlPointCount();
    // The subject's object goes to the start of the whole guide, without the offset. It moves
    // before the control points do, so that it cannot carry them off the places they get below.
    if (count > 0)
        Place(subject.GetTransform(), PoseAt(guide, 0));
    Spline_CopyControlPoints::SetControlPointCount(subject, count);
    for (int index = 0; index < count; ++index) {
        const float tf = SpreadTf(index, count, guideStartTf, guideTfLength);
        Place(subject.PointAt(index).GetTransform(), PoseAt(guide, tf).Offset(offset));
    }
    // Without the refresh, the caller has to refresh the subject once its changes are done.
    if (refreshSubject)
        subject.Refresh();
}

BakedSplinePtr DeformToSpline::DeformSplineToSpline(const IBakedSpline& guide, int controlPoints, int granularity,
                                                    Vec2 offset, float guideStartTf, float guideTfLength)
{
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    // Positions and rotations are filled in step, so the same index in both lists belongs to one
    // control point.
    for (int index = 0; index < controlPoints; ++index) {
        const SplinePose pose =
            PoseAt(guide, SpreadTf(index, controlPoints, guideStartTf, guideTfLength)).Offset(offset);
        positions.push_back(pose.position);
        rotations.push_back(pose.rotation);
    }
    return BakedSplineFactory::Create(positions, rotations, granularity);
}

BakedSplinePtr DeformToSpline::DeformSplineToSpline(const IBakedSpline& guide, Vec2 offset, int granularity)
{
    return DeformSplineToSpline(guide, guide.ControlPointCount(), granularity == -1 ? guide.Granularity() : granularity,
                                offset, 0, 1);
}

void DeformToSpline::DeformSplineToSpline(KitSpline& guide, KitSpline& subject, Vec2 offset, float guideStartTf,
                                          float guideTfLength, bool refreshSubject)
{
    // The subject may be its own guide, so nothing moves until all is worked out.
    std::vector<SplinePose> poses;
    const int count = subject.ControlPointCount();
    for (int index = 0; index < count; ++index) {
        // The tf of a point is that of the start of the segment with its index. No segment of an
        // open spline starts at the last point, so that one is set to 1. On a section from 0.25
        // with length 0.5, it lands at 0.75.
        const float tf = index == count - 1 ? 1 : subject.LocalFToTF(index, 0);
        poses.push_back(ClampedPose(guide, tf * guideTfLength + guideStartTf).Offset(offset));
    }
    for (int index = 0; index < count; ++index)
        Place(subject.PointAt(index).GetTransform(), poses[index]);
    if (refreshSubject)
        subject.Refresh();
}

void DeformToSpline::OnCreated()
{
    // The field may be filled in before this runs, without a subscription. Emptying it first makes
    // SetSpline see a change; otherwise it would return early and refreshes would go unnoticed.
    SetSpline(std::exchange(m_Spline, nullptr));
    DebugLines::Gizmos().Subscribe(this, &DeformToSpline::OnDrawGizmos);
}

void DeformToSpline::SetSpline(const Ref<KitSpline>& newSpline)
{
    if (m_Spline == newSpline)
        return;
    // Otherwise refreshes of the former spline would go on raising the rebuild flag.
    if (m_Spline)
        m_Spline->Refreshed.UnsubscribeAll(this);
    m_Spline = newSpline;
    if (m_Spline)
        m_Spline->Refreshed.Subscribe(this, &DeformToSpline::OnSplineRefreshed);
}

void DeformToSpline::OnSplineRefreshed()
{
    // Only ever raises the flag, so a rebuild already asked for is kept when autoRebuild is off.
    rebuild |= autoRebuild;
}

void DeformToSpline::OnDrawGizmos()
{
    if (!drawSpline || !m_Spline || !IsActiveAndEnabled())
        return;
    m_Spline->Refresh();
    // One point more than there are lines: a granularity of 10 draws 10 lines over the whole
    // spline, not over each segment.
    const int points = m_Spline->m_Granularity + 1;
    for (int index = 1; index < points; ++index) {
        DebugLines::Line(m_Spline->Interpolate(SpreadTf(index - 1, points, 0, 1)),
                         m_Spline->Interpolate(SpreadTf(index, points, 0, 1)));
    }
}

}  // namespace grumm
