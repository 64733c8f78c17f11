/*
 * Collects coloured line segments in one shared list, each with the time at which it ends. Every
 * shape is broken down into calls of Line(), which drops them while lines are not shown. Two frame
 * tasks frame the drawing: one raises the gizmos event so that listeners can add lines, the other
 * removes what has expired.
 */
#include "engine/render/DebugLines.h"

#include "engine/Engine.h"
#include "engine/core/FrameTask.h"

namespace engine {
namespace {

constexpr int kCircleSides = 24;

Static<bool> s_AreShown;
Static<Event<>> s_Gizmos;
Static<std::vector<DebugLines::Segment>> s_Segments;

void RaiseGizmos()
{
    if (*s_AreShown)
        s_Gizmos->Raise();
}

void DropExpired()
{
    // The comparison includes equality, so a line of 0 seconds goes at the first check even if the
    // clock has stood still since it was added.
    std::erase_if(*s_Segments, [](const DebugLines::Segment& segment) { return segment.until <= Time::PreciseNow(); });
}

const FrameTask kGizmos("Gizmos", FrameTask::Phase::Render, &RaiseGizmos, -1);
const FrameTask kExpiry("Debug lines", FrameTask::Phase::Render, &DropExpired, 1);

}  // namespace

bool DebugLines::AreShown()
{
    return *s_AreShown;
}

void DebugLines::SetShown(bool shown)
{
    *s_AreShown = shown;
    // Otherwise lines from before would reappear when shown again.
    if (!shown)
        s_Segments->clear();
}

Event<>& DebugLines::Gizmos()
{
    return *s_Gizmos;
}

void DebugLines::Line(Vec3 from, Vec3 to, Color color, float seconds)
{
    if (*s_AreShown)
        s_Segments->push_back({from, to, color, Time::PreciseNow() + seconds});
}

void DebugLines::Ray(Vec3 from, Vec3 along, Color color, float seconds)
{
    Line(from, from + along, color, seconds);
}

void DebugLines::Cross(Vec3 at, float size, Color color, float seconds)
{
    // Each arm starts half its length before the point: a size of 2 reaches 1 to either side.
    for (const Vec3 axis : {kRight, kUp, kForward})
        Ray(at - axis * (size / 2), axis * size, color, seconds);
}

void DebugLines::Circle(Vec3 center, Vec3 normal, float radius, Color color, float seconds)
{
    // Line() would drop the sides anyway; this saves the rotations.
    if (!*s_AreShown)
        return;
    // 360 / 24 turns the spoke by 15 degrees a side, and each side ends where the next begins.
    const Quat step = AngleAxis(360.0f / kCircleSides, normal);
    Vec3 spoke = Perpendicular(normal) * radius;
    for (int side = 0; side < kCircleSides; ++side, spoke = step * spoke)
        Line(center + spoke, center + step * spoke, color, seconds);
}

void DebugLines::WireSphere(Vec3 center, float radius, Color color, float seconds)
{
    for (const Vec3 axis : {kRight, kUp, kForward})
        Circle(center, axis, radius, color, seconds);
}

void DebugLines::WireBox(const Bounds& box, const Mat4& toWorld, Color color, float seconds)
{
    if (!*s_AreShown)
        return;
    // Bits 1, 2 and 4 choose the far side in x, y and z: corner 5 is at the greatest x and z and
    // the least y.
    const auto cornerAt = [&](int bits) {
        return MultiplyPoint(toWorld, box.Min() + box.Size() * Vec3(bits & 1, bits >> 1 & 1, bits >> 2));
    };
    for (int corner = 0; corner < 8; ++corner) {
        for (const int axis : {1, 2, 4}) {
            // Edges run only towards an unset bit, so each of the 12 is drawn once: corner 0
            // starts three, corner 7 none.
            if (!(corner & axis))
                Line(cornerAt(corner), cornerAt(corner | axis), color, seconds);
        }
    }
}

std::span<const DebugLines::Segment> DebugLines::Segments()
{
    return *s_Segments;
}

}  // namespace engine
