/*
 * Moves a distance along joined splines by using up one spline after another, then crossing to the
 * counterpart of its end control point. OnFrame feeds each walk's result into the next one and
 * places the object there. GetCurvePosRot stands apart and reads an offset and a heading from two
 * curves.
 */
#include "track/pieces/TrackSplineWalker.h"

namespace grumm {
namespace {

using Walk = TrackSplineWalker::Walk;

constexpr int kMostCrossings = 100;
// How far apart in time the two readings of a curve's slope lie.
constexpr float kSlopeStep = 0.1f;

// Walking to 30 from a 10 m spline into a 25 m one ends at 20 on the second. Without a join it
// ends at 10 with a remainder of 20. The distance left over is counted from the next spline's
// start.
Walk WalkForward(const Ref<TrackRefSpline>& start, float distance)
{
    Ref<TrackRefSpline> spline = start;
    for (int crossings = 0; distance > spline->Length(); ++crossings) {
        // The cap ends walks that make no headway, such as round a ring of zero-length splines.
        // The distance returned then may exceed the spline's length.
        if (crossings > kMostCrossings) {
            Log::Error("[TrackBuilder] While loop breakout walking spline", &start->GetObject());
            break;
        }
        distance -= spline->Length();
        const Ref<ControlPoint> entry = Spline_GetLastControlPoint::GetLastControlPoint(*spline)->Counterpart();
        if (!entry)
            return {spline, spline->Length(), distance};
        spline = entry->GetSpline().As<TrackRefSpline>();
    }
    return {spline, distance};
}

Walk WalkBack(const Ref<TrackRefSpline>& start, float distance)
{
    Ref<TrackRefSpline> spline = start;
    for (int crossings = 0; distance < 0; ++crossings) {
        if (crossings > kMostCrossings) {
            Log::Error("[TrackBuilder] While look breakout walking spline", &start->GetObject());
            break;
        }
        const Ref<ControlPoint> entry = Spline_GetLastControlPoint::GetFirstControlPoint(*spline)->Counterpart();
        if (!entry)
            return {spline, 0, distance};
        spline = entry->GetSpline().As<TrackRefSpline>();
        const BakedSplinePtr baked = spline->GetCachedFromTrack();
        // The distance is negative here, so adding the entry point's distance counts back from it:
        // -5 with an entry at 20 m gives 15.
        distance += baked ? baked->TFToDistance(entry->LocalFToTF(0)) : spline->TFToDistance(entry->LocalFToTF(0));
    }
    return {spline, distance};
}

}  // namespace

DESCRIBE(TrackSplineWalker)
{
    FIELD(speed);
    FIELD(startSpline);
    FIELD(startDist);
    FIELD(reset);
    FIELD(currentSpline);
    FIELD(currentDist);
}

Walk TrackSplineWalker::WalkSpline(const Ref<TrackRefSpline>& spline, float currentCurveDistance, float deltaDistance)
{
    spline->RefreshIfNeeded();
    const float distance = currentCurveDistance + deltaDistance;
    return deltaDistance > 0 ? WalkForward(spline, distance) : WalkBack(spline, distance);
}

TrackSplineWalker::CurvePose TrackSplineWalker::GetCurvePosRot(const Curve& xCurve, const Curve& yCurve,
                                                               float curveTime, float maxCurveTime, bool forwards)
{
    if (xCurve.IsEmpty() && yCurve.IsEmpty())
        return {};
    const auto at = [&](float time) { return Vec2(xCurve.Evaluate(time), yCurve.Evaluate(time)); };
    const Vec2 pos = at(curveTime);
    // Near the end the slope is read backwards, to stay within the curve. With a maximum of 1,
    // time 0.5 reads 0.5 and 0.6, but 0.95 reads 0.85 and 0.95.
    const Vec2 change =
        maxCurveTime > curveTime + kSlopeStep ? at(curveTime + kSlopeStep) - pos : pos - at(curveTime - kSlopeStep);
    return {pos, LookRotation(Normalized(Vec3(forwards ? change : -change, kSlopeStep)))};
}

void TrackSplineWalker::OnFrame()
{
    if (std::exchange(reset, false)) {
        currentSpline = startSpline;
        currentDist = startDist;
    }
    if (!currentSpline)
        return;
    // The remainder is dropped, so at a dead end the object stays at that end.
    const Walk walk = WalkSpline(currentSpline, currentDist, Time::Delta() * speed);
    currentSpline = walk.spline;
    currentDist = walk.distance;
    const float tf = currentSpline->DistanceToTF(currentDist);
    GetTransform().SetPositionAndRotation(currentSpline->InterpolateFast(tf), currentSpline->GetOrientationFast(tf));
}

}  // namespace grumm
