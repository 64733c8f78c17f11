/*
 * Holds a straight spline as two end points with one rotation, tangent and up vector, and answers
 * the common spline interface from them. The pace is even, so fraction and distance convert by a
 * plain ratio and the fast position is the exact one.
 */
#pragma once

#include "track/pieces/splines/IBakedSpline.h"

namespace grumm {

// A baked spline that is straight: two points, one rotation, and an even pace.
class BakedLine final : public IBakedSpline {
public:
    BakedLine(std::string lineName, Vec3 pos0, Vec3 pos1, Quat rotation);

    int Granularity() const override { return 1; }
    int ControlPointCount() const override { return 2; }
    bool IsStraightLine() const override { return true; }
    float Length() const override { return m_Length; }

    // Throws std::out_of_range for any index but 0 and 1; a negative one turns huge in the cast.
    Vec3 GetControlPointPos(int cp) const override { return pos.at(static_cast<size_t>(cp)); }
    Quat GetControlPointRot(int) const override { return rot; }

    // The one segment has id 0. Any other id gives the end point, whatever the fraction.
    Vec3 InterpolateLocal(int cpId, float localF) const override { return cpId == 0 ? Interpolate(localF) : pos[1]; }
    Vec3 Interpolate(float tf) const override { return Lerp(pos[0], pos[1], tf); }
    Vec3 InterpolateFast(float tf) const override { return Interpolate(tf); }
    float DistanceToTF(float distance) const override { return InverseLerp(0, m_Length, distance); }
    // With a length of 20, 0.25 gives 5 and 1.5 is held at 20.
    float TFToDistance(float tf) const override { return m_Length * Clamp01(tf); }
    Vec3 GetTangentFast(float) const override { return tangent; }
    Vec3 GetOrientationUpFast(float) const override { return up; }
    Quat GetOrientationFast(float) const override { return rot; }

    using IBakedSpline::GetNearestPointTFCatmulRom;
    float GetNearestPointTFCatmulRom(Vec3 p, Vec3& approximationPosition) const override;

    Bounds GetBounds(const Mat4& transform) const override;
    void DrawGizmos(bool selected, Color colSpline = Color::Green(), int samples = -1) const override;

private:
    std::array<Vec3, 2> pos;
    Quat rot;
    Vec3 tangent;
    Vec3 up;
    float m_Length;
};

}  // namespace grumm
