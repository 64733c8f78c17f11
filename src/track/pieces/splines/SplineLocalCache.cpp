/*
 * Stores each segment's samples relative to the control point that starts it, and later writes
 * them back through where that point now stands. Capture refreshes the spline first so as not to
 * store stale samples; Restore overwrites the spline's own samples in place and refreshes nothing.
 */
#include "track/pieces/splines/SplineLocalCache.h"

namespace grumm {
namespace {

KitSpline::Sample Transformed(const KitSpline::Sample& sample, const Mat4& matrix)
{
    // Tangent and up are directions, so the matrix's translation must not reach them.
    return {MultiplyPoint(matrix, sample.position), MultiplyVector(matrix, sample.tangent),
            MultiplyVector(matrix, sample.up)};
}

}  // namespace

void SplineLocalCache::Capture(KitSpline& spline)
{
    spline.RefreshIfNeeded();
    // Replaces the old entries with empty ones, which a second capture needs, since the samples
    // are appended.
    segments.assign(spline.SegmentCount(), {});
    for (int segment = 0; segment < std::ssize(segments); ++segment)
        segments[segment].Capture(spline.PointAt(segment), spline.SegmentSamples(segment));
}

void SplineLocalCache::Restore(KitSpline& spline) const
{
    for (int segment = 0; segment < std::ssize(segments); ++segment)
        segments[segment].Restore(spline.PointAt(segment), spline.SegmentSamples(segment));
}

void SplineLocalCache::ControlPointCache::Capture(const ControlPoint& cp, std::span<const KitSpline::Sample> world)
{
    const Mat4 toLocal = cp.GetTransform().WorldToLocal();
    for (const KitSpline::Sample& sample : world)
        samples.push_back(Transformed(sample, toLocal));
}

void SplineLocalCache::ControlPointCache::Restore(const ControlPoint& cp, std::span<KitSpline::Sample> world) const
{
    const Mat4& toWorld = cp.GetTransform().LocalToWorld();
    // The spline's present sample count sets the loop, and `at` throws if fewer were captured.
    for (size_t index = 0; index < world.size(); ++index)
        world[index] = Transformed(samples.at(index), toWorld);
}

}  // namespace grumm
