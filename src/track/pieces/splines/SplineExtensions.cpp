/*
 * Works on kit splines from outside: copies settings and points, banks control points and searches
 * for the nearest tf. The copying functions note differences while they write, and refresh the
 * target only if there were some. The chord searches hand numbered chords to a NearestOnChords and
 * turn its result into a tf over the whole spline, while the fast walk compares pairs of points
 * instead.
 */
#include "track/pieces/splines/SplineExtensions.h"

namespace grumm {
namespace {

// Whether the value changed.
template <class T>
bool Assign(T& value, const T& from)
{
    // The old value comes back from the exchange, so the write happens whether or not it differs.
    // Callers join the results with `|=`, which does not short-circuit, and so no later field is
    // skipped.
    return std::exchange(value, from) != from;
}

bool CopyLocalPose(Transform& target, const Transform& from)
{
    // Compared before the pose is overwritten. A difference within the tolerance is still copied,
    // but does not count as a change.
    const bool isSame = Approximately(target.LocalPosition(), from.LocalPosition()) &&
                        Approximately(target.LocalRotation(), from.LocalRotation()) &&
                        Approximately(target.LocalScale(), from.LocalScale());
    target.SetLocalPose(from.LocalPosition(), from.LocalRotation(), from.LocalScale());
    return !isSame;
}

// On that many chords, spread evenly in tf.
float NearestOnEvenChords(KitSpline& spline, Vec3 (KitSpline::*pointAt)(float), Vec3 p, int chords)
{
    NearestOnChords nearest(p);
    Vec3 from = (spline.*pointAt)(0);
    for (int chord = 0; chord < chords; ++chord) {
        const Vec3 to = (spline.*pointAt)(static_cast<float>(chord + 1) / static_cast<float>(chords));
        // The exchange passes on the last end as this chord's start, so each point is evaluated
        // once. With 4 chords the points lie at tf 0, 0.25, 0.5, 0.75 and 1.
        nearest.Consider(std::exchange(from, to), to, chord);
    }
    return nearest.TF(chords);
}

}  // namespace

Ref<ControlPoint> Spline_GetLastControlPoint::GetFirstControlPoint(KitSpline& spline)
{
    return spline.ControlPoints().empty() ? nullptr : spline.ControlPoints().front();
}

Ref<ControlPoint> Spline_GetLastControlPoint::GetLastControlPoint(KitSpline& spline)
{
    return spline.ControlPoints().empty() ? nullptr : spline.ControlPoints().back();
}

bool Spline_CopyProperties::CopyPropertiesFrom(KitSpline& spline, const KitSpline& from, bool includeUpdateProps)
{
    bool changed = Assign(spline.m_IsClosed, from.m_IsClosed);
    changed |= Assign(spline.m_Granularity, from.m_Granularity);
    changed |= Assign(spline.m_Orientation, from.m_Orientation);
    if (includeUpdateProps) {
        changed |= Assign(spline.m_AutoRefresh, from.m_AutoRefresh);
        changed |= Assign(spline.m_AutoRefreshLength, from.m_AutoRefreshLength);
        changed |= Assign(spline.m_AutoRefreshOrientation, from.m_AutoRefreshOrientation);
    }
    spline.m_ShowApproximation = from.m_ShowApproximation;
    spline.m_ShowControlPoints = from.m_ShowControlPoints;
    spline.m_ShowOrientation = from.m_ShowOrientation;
    spline.m_ShowTangents = from.m_ShowTangents;
    if (changed)
        spline.Refresh();
    return changed;
}

void Spline_CopyControlPoints::SetControlPointCount(KitSpline& spline, int count)
{
    while (spline.ControlPointCount() < count)
        spline.Add();
    while (spline.ControlPointCount() > count)
        spline.Delete(spline.ControlPoints().back());
}

void Spline_CopyControlPoints::CopyControlPointsFrom(KitSpline& target, KitSpline& from)
{
    // Read before the counts are made equal; afterwards an added or deleted point could go
    // unnoticed.
    bool changed = target.ControlPointCount() != from.ControlPointCount();
    SetControlPointCount(target, from.ControlPointCount());
    for (int index = 0; index < target.ControlPointCount(); ++index) {
        // Clearing the joins does not by itself count as a change.
        target.PointAt(index).ClearConnections();
        changed |= CopyLocalPose(target.PointAt(index).GetTransform(), from.PointAt(index).GetTransform());
    }
    if (changed)
        target.Refresh();
}

float SplineUtilityExt::GetBank(const ControlPoint& cp, BankSource source, Vec3 up)
{
    Ref<ControlPoint> next = cp.Next();
    Ref<ControlPoint> previous = cp.Previous();
    // At an end that is joined to another spline, the missing neighbour is taken from the far side
    // of the join. Only one side is filled in this way.
    if (const Ref<ControlPoint> across = cp.Counterpart(); across && !next)
        next = across->Next();
    else if (across && !previous)
        previous = across->Previous();

    const bool byTangents = source == BankSource::HalfwayTangents;
    // The point's own tangent stands in for a side without a neighbour. With none on either side
    // both directions are equal, and the bank is 0.
    Vec3 forward = cp.GetTangent(0);
    Vec3 backward = forward;
    if (next)
        forward = byTangents ? cp.GetTangent(0.5f) : next->Position() - cp.Position();
    if (previous)
        backward = byTangents ? previous->GetTangent(0.5f) : cp.Position() - previous->Position();
    // Flattened against `up`, so that a climb or a drop is not measured as a turn.
    forward = ProjectOnPlane(forward, up);
    backward = ProjectOnPlane(backward, up);
    // Angle gives only the size, and the cross product the side. With `up` +Y, going from +Z to +X
    // gives a cross product of -Y, and so -90.
    return Angle(forward, backward) * Sign(Dot(up, Cross(forward, backward)));
}

void SplineUtilityExt::SetBank(KitSpline& spl, BankSource source, Vec3 up, float weight)
{
    if (spl.m_Orientation != SplineOrientation::ControlPoint)
        Log::Warning("Banking has no effect unless the spline's orientation is set to ControlPoint", &spl);
    for (const Ref<ControlPoint>& point : spl.ControlPoints()) {
        // A bank of -90 at a weight of 0.5 becomes a roll of -45. Multiplied on the right below,
        // it turns about the point's own forward axis, after the point has been aimed along the
        // curve.
        const Quat roll = Slerp(kNoRotation, AngleAxis(GetBank(*point, source, up), kForward), weight);
        point->GetTransform().SetRotation(LookRotation(point->GetTangent(0), spl.GetTransform().Up()) * roll);
    }
}

namespace SplineBase_GetNearestPointTFExt {

float GetNearestPointTFFastWalk(KitSpline& spline, Vec3 p, float pos, float range, int iterations)
{
    const float half = range * 0.5f;
    const float a = std::max(Clamp01(pos) - half, 0.0f);
    const float b = std::min(Clamp01(pos) + half, 1.0f);
    const float nearer =
        SqrMagnitude(spline.InterpolateFast(a) - p) < SqrMagnitude(spline.InterpolateFast(b) - p) ? a : b;
    return iterations <= 0 ? nearer : GetNearestPointTFFastWalk(spline, p, nearer, half, iterations - 1);
}

float GetNearestPointTFCatmulRom(KitSpline& spline, Vec3 p)
{
    spline.RefreshIfNeeded();
    if (spline.SegmentCount() == 0)
        return 0;
    const auto sqrDistance = [&](const Ref<ControlPoint>& point) { return SqrMagnitude(point->Position() - p); };
    const int cp = std::ranges::min(spline.ControlPoints(), {}, sqrDistance)->Index();
    // There is one more sample than chords: 21 samples make 20 chords. The first segment's count
    // is used for all of them.
    const int granularity = static_cast<int>(spline.SegmentSamples(0).size()) - 1;

    NearestOnChords nearest(p);
    // The segments before and after the control point, as far as they exist: at point 0 only
    // segment 0, at the end of an open spline only the last. Chords are numbered through the whole
    // spline, so step 5 of segment 2 is chord 45 at a granularity of 20.
    for (int segment = std::max(cp - 1, 0); segment <= std::min(cp, spline.SegmentCount() - 1); ++segment) {
        const std::span<const KitSpline::Sample> samples = spline.SegmentSamples(segment);
        for (int step = 0; step < granularity; ++step)
            nearest.Consider(samples[step].position, samples[step + 1].position, segment * granularity + step);
    }
    return nearest.TF(spline.SegmentCount() * granularity);
}

float GetNearestPointTFWithGranularity(KitSpline& spline, Vec3 p, int granularity)
{
    return NearestOnEvenChords(spline, &KitSpline::Interpolate, p, spline.SegmentCount() * granularity);
}

float GetNearestPointTFWithGlobalSamples(KitSpline& spline, Vec3 p, int samples)
{
    return NearestOnEvenChords(spline, &KitSpline::InterpolateFast, p, samples);
}

Vec3 GetClosetPoint(Vec3 a, Vec3 b, Vec3 p, bool segmentClamp)
{
    // Equal ends would divide by zero, so they give `a`. For ends at 0 and 10 and a point at 15, t
    // is 1.5: clamped that gives 10, unclamped 15.
    const float t = a == b ? 0 : Dot(p - a, b - a) / SqrMagnitude(b - a);
    return segmentClamp ? Lerp(a, b, t) : LerpUnclamped(a, b, t);
}

}  // namespace SplineBase_GetNearestPointTFExt

float SplineExt::DistanceToTFSafe(KitSpline& spline, float distance)
{
    // The length is tested first, so a spline of no length gives 1 at distance 0.
    return Approximately(spline.Length(), distance) ? 1 : spline.DistanceToTF(distance);
}

bool SplineExt::IsControlPointOrphaned(const ControlPoint& segment)
{
    return segment.GetSpline()->IsInitialized() && segment.Index() == -1;
}

}  // namespace grumm
