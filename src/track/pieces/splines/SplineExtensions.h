#pragma once

#include "kits/splines/KitSpline.h"

// Further operations on kit splines.
namespace grumm {

// Both are empty for a spline without control points.
namespace Spline_GetLastControlPoint {

Ref<ControlPoint> GetFirstControlPoint(KitSpline& spline);
Ref<ControlPoint> GetLastControlPoint(KitSpline& spline);

}  // namespace Spline_GetLastControlPoint

namespace Spline_CopyProperties {

// Refreshes the spline and answers true when that changed more than how it is drawn.
bool CopyPropertiesFrom(KitSpline& spline, const KitSpline& from, bool includeUpdateProps);

}  // namespace Spline_CopyProperties

namespace Spline_CopyControlPoints {

// Gives the target as many points, at the same local poses, and clears their joins. It refreshes on a change.
void CopyControlPointsFrom(KitSpline& target, KitSpline& from);
// Deletes or appends at the end, without a refresh.
void SetControlPointCount(KitSpline& spline, int count);

}  // namespace Spline_CopyControlPoints

namespace Spline_FindAllConnected {

// Adds the spline, if it is a T, and each T that joins lead to, in the order of visiting. Along any spline the search
// stops at the first of `endPoints`.
template <class T>
void FindAllConnectedSplinesOfType(KitSpline& spline, std::vector<Ref<T>>& found,
                                   std::span<const Ref<ControlPoint>> endPoints = {})
{
    if (const Ref<T> self = Cast<T>(&spline)) {
        if (std::ranges::find(found, self) != found.end())
            return;
        found.push_back(self);
    }
    spline.RefreshIfNeeded();
    for (const Ref<ControlPoint>& point : spline.ControlPoints()) {
        if (std::ranges::find(endPoints, point) != endPoints.end())
            return;
        for (const Ref<ControlPoint>& other : point->Counterparts()) {
            if (const Ref<T> next = other->GetSpline().As<T>())
                FindAllConnectedSplinesOfType(*next, found, endPoints);
        }
    }
}

template <class T>
std::vector<Ref<T>> FindAllConnectedSplinesOfType(KitSpline& spline)
{
    std::vector<Ref<T>> found;
    FindAllConnectedSplinesOfType(spline, found);
    return found;
}

}  // namespace Spline_FindAllConnected

namespace SplineUtilityExt {

// The directions, before and after a control point, between which its bank is measured.
ENUM(BankSource, ControlPointPositions, HalfwayTangents);

// The turn at a control point about `up`, in degrees: negative to the right.
float GetBank(const ControlPoint& cp, BankSource source, Vec3 up);
// Points each control point along the curve, and rolls it by that share of its bank.
void SetBank(KitSpline& spl, BankSource source, Vec3 up, float weight);

}  // namespace SplineUtilityExt

// Ways to find the tf nearest to `p`.
namespace SplineBase_GetNearestPointTFExt {

// Moves to the nearer end of a window around `pos`, and halves the window, `iterations` + 1 times.
float GetNearestPointTFFastWalk(KitSpline& spline, Vec3 p, float pos, float range, int iterations);
// On the sample chords of the two segments at the nearest control point.
float GetNearestPointTFCatmulRom(KitSpline& spline, Vec3 p);
// On that many exact chords a segment.
float GetNearestPointTFWithGranularity(KitSpline& spline, Vec3 p, int granularity);
// On that many fast chords in all.
float GetNearestPointTFWithGlobalSamples(KitSpline& spline, Vec3 p, int samples);
// The nearest point of the line through `a` and `b`, or of the segment between them.
Vec3 GetClosetPoint(Vec3 a, Vec3 b, Vec3 p, bool segmentClamp);

}  // namespace SplineBase_GetNearestPointTFExt

namespace SplineExt {

// Exactly 1 at approximately the spline's length.
float DistanceToTFSafe(KitSpline& spline, float distance);
// Whether its spline is initialised and does not list it.
bool IsControlPointOrphaned(const ControlPoint& segment);

}  // namespace SplineExt

}  // namespace grumm
