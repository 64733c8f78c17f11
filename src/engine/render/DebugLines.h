#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

// Lines for developers, which the main camera draws over its picture: for one frame, or for `seconds` of scaled time.
// They are dropped, at next to no cost, unless they are shown.
class DebugLines {
public:
    struct Segment {
        Vec3 from;
        Vec3 to;
        Color color;
        double until;
    };

    static bool AreShown();
    static void SetShown(bool shown);
    // Raised before each frame is drawn while lines are shown: the place to outline what has no looks of its own.
    static Event<>& Gizmos();

    static void Line(Vec3 from, Vec3 to, Color color = Color::White(), float seconds = 0);
    static void Ray(Vec3 from, Vec3 along, Color color = Color::White(), float seconds = 0);
    static void Cross(Vec3 at, float size, Color color = Color::White(), float seconds = 0);
    static void Circle(Vec3 center, Vec3 normal, float radius, Color color = Color::White(), float seconds = 0);
    static void WireSphere(Vec3 center, float radius, Color color = Color::White(), float seconds = 0);
    static void WireBox(const Bounds& box, const Mat4& toWorld = Mat4(1), Color color = Color::White(),
                        float seconds = 0);

    static std::span<const Segment> Segments();
};

}  // namespace engine
