#pragma once

#include "engine/core/Type.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

// A fog that thickens evenly from `start` to `end`, metres from the camera, and there hides `density` of a thing.
struct Fog {
    Color color = Color::White();
    float density = 0;
    float start = 0;
    float end = 0;

    bool operator==(const Fog&) const = default;
};

// The light that falls on everything.
struct Daylight {
    RECORD(Daylight);

    Vec3 towardsSun{-0.45f, 0.75f, -0.5f};
    Color sun{0.50f, 0.43f, 0.30f};
    Color sky{0.68f, 0.72f, 0.82f};     // from above
    Color ground{0.50f, 0.44f, 0.44f};  // from below
    Color rim{0.20f, 0.19f, 0.16f};     // on edges that turn away from the eye
    // From the eye, on the faces that turn up and towards it, in full up to half of `fillReach` metres and gone at it:
    // it lifts the tops of what is seen close, and leaves walls, level ground and what lies far off as they are. None
    // while `fillReach` is 0.
    Color fill{0, 0, 0};
    float fillReach = 0;

    bool operator==(const Daylight&) const = default;
};

// How the world curves away along z, before the camera and behind it. In each pair x is sideways and y upwards.
struct Bend {
    // A size of 1 moves a point 100 m beyond the start by 10 m.
    static constexpr float kScale = 0.001f;

    Vec2 size{0};
    Vec2 start{0};  // metres from the camera

    // How far a point is moved that lies `depth` metres along z from the camera.
    Vec2 ShiftAt(float depth) const
    {
        const Vec2 beyond = glm::max(std::abs(depth) - start, 0.0f);
        return size * kScale * beyond * beyond;
    }
    // Where a point is drawn.
    Vec3 Apply(Vec3 point, Vec3 camera) const { return point + Vec3(ShiftAt(point.z - camera.z), 0); }
    // A box around all that is drawn of `bounds`, be it bent in full, in part or not at all.
    Bounds Cover(const Bounds& bounds, Vec3 camera) const;

    bool operator==(const Bend&) const = default;
};

// The shader globals that make the world's look, with types. Others are set by name only:
//     "GCW_FOG2_COLOR", "GCW_FOG2_DENSITY", "GCW_FOG2_START", "GCW_FOG2_END"   the far fog
//     "CW_GLOBAL_FOGGRADIENT_TEXTURE"   the sky's gradient, one pixel wide, into which the far fog melts
//     "CW_GLOBAL_FOGGRADIENT_SCALE"     how much of the view's height that gradient spans, from the top
//     "_Camera_Bend_Offset_GLOBAL2"     where the sideways bend starts
//     "WindDisplacement"                how far foliage leans, in metres
//     keyword CW_HIGH_QUALITY           adds a sheen where the sun is mirrored
class Atmosphere {
public:
    static Daylight GetDaylight();
    static void SetDaylight(const Daylight& light);

    // The near fog. It shows only while enabled, which at first it is not.
    static Fog GetFog();
    static void SetFog(const Fog& fog);
    static bool IsFogEnabled();
    static void SetFogEnabled(bool enabled);

    static Fog GetFarFog();
    static void SetFarFog(const Fog& fog);

    static Bend GetBend();
    // `bias` puts off the start of both bends, `verticalOffset` that of the vertical one.
    static void SetBend(Vec2 size, float bias = 0, float verticalOffset = 0);
};

}  // namespace engine
