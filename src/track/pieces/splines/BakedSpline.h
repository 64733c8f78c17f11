#pragma once

#include "track/pieces/splines/IBakedSpline.h"

namespace grumm {

// A baked spline that bends: a Catmull-Rom curve through its control points, with tables of samples. Where its source
// had a smooth join, ghost points beyond that end steer the curve. With fewer than two control points it has no length
// and every query answers for its one point, or for the origin.
class BakedSpline final : public IBakedSpline {
public:
    // Without rotations no point is turned. The granularity is 1 or more.
    BakedSpline(std::span<const Vec3> controlPointPositions, std::span<const Quat> controlPointRotations,
                int granularity);
    // In world space. A granularity of -1 is the source's own.
    BakedSpline(KitSpline& source, int granularity);
    // Through a matrix, and always at the source's own granularity.
    BakedSpline(KitSpline& source, const Mat4& transform, int granularity);

    // Makes this the segment between two points.
    void InitialiseStraightLine(Vec3 posA, Quat rotA, Vec3 posB, Quat rotB, const Mat4& transform, Quat transformRot);

    int Granularity() const override { return _granularity; }
    int ControlPointCount() const override { return static_cast<int>(ControlPointRot.size()); }
    bool IsStraightLine() const override { return false; }
    float Length() const override { return ApproximationDistances.back(); }

    Vec3 GetControlPointPos(int cp) const override;
    Quat GetControlPointRot(int cp) const override { return ControlPointRot.at(static_cast<size_t>(cp)); }

    Vec3 InterpolateLocal(int cpId, float localF) const override;
    Vec3 Interpolate(float tf) const override;
    Vec3 InterpolateFast(float tf) const override;
    float DistanceToTF(float distance) const override;
    float TFToDistance(float tf) const override;
    Vec3 GetTangentFast(float tf) const override;
    Vec3 GetOrientationUpFast(float tf) const override;
    Quat GetOrientationFast(float tf) const override;
    // The exact direction at `tf`, whose point is `position`.
    Vec3 GetTangent(float tf, Vec3 position) const;
    // The earlier of the two samples around `tf`, and how far it is towards the later.
    int GetApproximationIndex(float tf, float& frag) const;

    using IBakedSpline::GetNearestPointTFCatmulRom;
    float GetNearestPointTFCatmulRom(Vec3 p, Vec3& approximationPosition) const override;

    Bounds GetBounds(const Mat4& transform) const override;
    void DrawGizmos(bool selected, Color colSpline = Color::Green(), int samples = -1) const override;
    void DrawSegmentGizmos(Color colour, float tfStart, float tfEnd, Vec2 offset, int samples) const;

private:
    void InitialiseWithControlPoints(std::span<const Vec3> positions, std::span<const Quat> rotations, int granularity);
    void InitialiseWithKitSpline(KitSpline& source, const Mat4& transform, int granularity);
    void CreateApproximations(int granularity);
    void TakeSample(int index);
    CatmullRom SegmentAt(int cpId) const;
    template <class T, class Blend>
    T BlendSamples(const std::vector<T>& samples, float tf, Blend blend) const;
    std::span<const Vec3> ControlPointPos() const;

    int prevGhostCPCount = 0;
    int nextGhostCPCount = 0;
    int _granularity = 1;
    std::vector<Vec3> pos;  // ghosts included
    std::vector<Quat> ControlPointRot;

    std::vector<float> ApproximationDistances;
    std::vector<Vec3> Approximation;
    std::vector<Vec3> ApproximationT;
    std::vector<Vec3> ApproximationUp;
    std::vector<Quat> ApproximationRot;
};

}  // namespace grumm
