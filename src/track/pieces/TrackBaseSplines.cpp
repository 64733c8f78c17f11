/*
 * Bakes a piece's splines on demand and answers questions about bounds and nearest points from the
 * baked copies. Both forms of GetCachedSpline first compare the piece's pose with the one stored
 * at the last reset, and drop all the baked splines if it has changed. Apart from that,
 * `splineLocalCache` holds captures of the source splines, which are restored after a move.
 */
#include "track/pieces/TrackBase.h"
#include "track/pieces/splines/BakedSplineFactory.h"

namespace grumm {

Ref<KitSpline> TrackBase::FindSpline(std::string_view name) const
{
    for (const TrackRefSplines* splines : {&alignmentSplines, &laneSplines}) {
        for (const Ref<TrackRefSpline>& spline : *splines) {
            if (spline->Name() == name)
                return spline;
        }
    }
    return nullptr;
}

BakedSplinePtr TrackBase::GetCachedSpline(KitSpline& spline)
{
    ResetSplineCacheIfMoved();
    for (const auto& [source, baked] : splineCacheObj) {
        if (source.Get() == &spline)
            return baked;
    }
    return AddToSplineCache(spline);
}

BakedSplinePtr TrackBase::GetCachedSpline(std::string_view splName)
{
    // The name is matched against those held at baking time first. A miss goes through FindSpline
    // and the other overload, which still finds a spline that was baked under an earlier name.
    ResetSplineCacheIfMoved();
    for (const auto& [name, baked] : splineCacheNamed) {
        if (name == splName)
            return baked;
    }
    const Ref<KitSpline> spline = FindSpline(splName);
    return spline ? GetCachedSpline(*spline) : nullptr;
}

void TrackBase::ResetSplineCache()
{
    splineCacheObj.clear();
    splineCacheNamed.clear();
    // The new pose is recorded together with the clearing, so whatever is baked next belongs to
    // it.
    splineCacheTransformSnapshotPos = GetTransform().Position();
    splineCacheTransformSnapshotRot = GetTransform().Rotation();
}

void TrackBase::ResetSplineCacheIfMoved()
{
    // The snapshot changes only on a reset, so tiny moves add up until they exceed the tolerance.
    // Editing a spline without moving the piece is not noticed here and needs ResetSplineCache.
    if (!Approximately(GetTransform().Position(), splineCacheTransformSnapshotPos) ||
        !Approximately(GetTransform().Rotation(), splineCacheTransformSnapshotRot))
        ResetSplineCache();
}

BakedSplinePtr TrackBase::AddToSplineCache(KitSpline& spline)
{
    const BakedSplinePtr baked = BakedSplineFactory::Create(spline);
    // Both lists are filled together, so a spline asked for by object can later be found by name.
    splineCacheObj.emplace_back(spline, baked);
    splineCacheNamed.emplace_back(spline.Name(), baked);
    return baked;
}

void TrackBase::CaptureSplineLocalCache()
{
    // This needs an instance. Old captures are dropped first, or a later restore would also write
    // to splines of an earlier one.
    splineLocalCache.clear();
    for (const Ref<TrackRefSpline>& spline : _instance->Splines())
        CaptureSpline(*spline);
}

void TrackBase::CaptureSpline(KitSpline& spline)
{
    spline.m_KeepInitializedWhenInactive = true;
    splineLocalCache.emplace_back(spline, SplineLocalCache()).second.Capture(spline);
}

void TrackBase::RestoreSplineLocalCache()
{
    for (const auto& [spline, capture] : splineLocalCache)
        capture.Restore(*spline);
}

void TrackBase::SetSplineAutoRefresh(bool autoRefresh)
{
    for (const TrackRefSplines* splines : {&alignmentSplines, &laneSplines}) {
        for (const Ref<TrackRefSpline>& spline : *splines)
            spline->m_AutoRefresh = autoRefresh;
    }
}

void TrackBase::SetSplineGizmoVisility(GizmoVisibility visibility)
{
    for (const TrackRefSplines* splines : {&alignmentSplines, &laneSplines}) {
        for (const Ref<TrackRefSpline>& spline : *splines)
            spline->m_Visibility = visibility;
    }
}

Bounds TrackBase::CaclulateLocalBounds()
{
    // The box starts from the first lane and not from an empty box at the origin: lanes over x 10
    // to 20 and 15 to 30 give 10 to 30, not 0 to 30.
    std::optional<Bounds> bounds;
    for (const Ref<TrackRefSpline>& lane : laneSplines) {
        const Bounds box = GetCachedSpline(*lane)->GetBounds(GetTransform().WorldToLocal());
        if (bounds)
            bounds->Encapsulate(box);
        else
            bounds = box;
    }
    return bounds.value_or(Bounds());
}

Bounds TrackBase::worldBounds() const
{
    return _localBounds.Transformed(GetTransform().LocalToWorld());
}

ClosestSplineResult TrackBase::FindClosestPoint(const TrackRefSplines& splines, Vec3 p)
{
    ClosestSplineResult closest;
    for (const Ref<TrackRefSpline>& spline : splines) {
        // The point is the baked spline's own: a straight one is paced unlike its source, so their tfs do not mix.
        float tf;
        const float distanceSq = SqrMagnitude(GetCachedSpline(*spline)->GetNearestPointOnApproximation(p, tf) - p);
        // The first spline is taken without a comparison, as there is no distance to beat yet. An
        // empty list returns the default result.
        if (!closest.HasResult() || distanceSq < closest.distanceSqToSpline)
            closest = {spline, tf, distanceSq};
    }
    return closest;
}

}  // namespace grumm
