#pragma once

#include "kits/splines/KitSpline.h"

namespace grumm {

// A place and a heading.
struct SplinePose {
    Vec3 position{0};
    Quat rotation = kNoRotation;

    // The pose moved sideways and up in its own frame.
    SplinePose Offset(Vec2 offset) const { return {position + rotation * Vec3(offset, 0), rotation}; }
};

// A sampled copy of a spline, fixed where that was when it was baked. Every query along the track goes through one, and
// none allocates. A tf runs from 0 to 1, evenly over the segments, and is clamped; distances are metres along the
// samples. The "Fast" queries blend two samples. BakedSplineFactory makes them.
class IBakedSpline {
public:
    virtual ~IBakedSpline() = default;

    SplineOrientation Orientation() const { return SplineOrientation::ControlPoint; }
    // Samples a segment.
    virtual int Granularity() const = 0;
    virtual int ControlPointCount() const = 0;
    // The number of segments.
    int Count() const { return std::max(ControlPointCount() - 1, 0); }
    virtual bool IsStraightLine() const = 0;
    virtual float Length() const = 0;

    virtual Vec3 GetControlPointPos(int cp) const = 0;
    virtual Quat GetControlPointRot(int cp) const = 0;
    Vec3 GetFirstControlPointPos() const { return GetControlPointPos(0); }
    Quat GetFirstControlPointRot() const { return GetControlPointRot(0); }
    Vec3 GetLastControlPointPos() const { return GetControlPointPos(Count()); }
    Quat GetLastControlPointRot() const { return GetControlPointRot(Count()); }

    // The exact point of the segment that starts at control point `cpId`.
    virtual Vec3 InterpolateLocal(int cpId, float localF) const = 0;
    // -1 when there are no segments.
    int TFToSegment(float tf, float& localF) const;
    virtual Vec3 Interpolate(float tf) const = 0;
    virtual Vec3 InterpolateFast(float tf) const = 0;
    virtual float DistanceToTF(float distance) const = 0;
    virtual float TFToDistance(float tf) const = 0;
    // Neither of these two is renormalised.
    virtual Vec3 GetTangentFast(float tf) const = 0;
    virtual Vec3 GetOrientationUpFast(float tf) const = 0;
    virtual Quat GetOrientationFast(float tf) const = 0;
    SplinePose GetPoseFast(float tf) const { return {InterpolateFast(tf), GetOrientationFast(tf)}; }

    // The nearest point on the sample chords of the two segments at the nearest control point.
    virtual float GetNearestPointTFCatmulRom(Vec3 p, Vec3& approximationPosition) const = 0;
    float GetNearestPointTFCatmulRom(Vec3 p) const;
    Vec3 GetNearestPointOnApproximation(Vec3 p, float& approxTf) const;

    // The box around the samples, once they have passed through the matrix.
    virtual Bounds GetBounds(const Mat4& transform) const = 0;
    // To the debug lines. `samples` of -1 is twice as fine as the spline's own.
    virtual void DrawGizmos(bool selected, Color colSpline = Color::Green(), int samples = -1) const = 0;

    std::string name;
    bool ShowControlPoints = false;
    bool ShowApproximation = false;
    bool ShowOrientation = false;
    bool ShowTangents = false;

protected:
    // Draws what the switches ask for at one sample.
    void DrawSampleGizmos(Vec3 position, Vec3 up, Vec3 tangent) const;
};

// Shared, because a track object keeps its spline after the piece's cache has dropped it.
using BakedSplinePtr = std::shared_ptr<IBakedSpline>;

}  // namespace grumm
