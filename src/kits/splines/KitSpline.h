#pragma once

#include "kits/splines/CatmullRom.h"
#include "kits/splines/ControlPoint.h"

namespace kits {

// Which way is up along a spline: it has no orientation, takes its object's up, or blends those of its control points.
ENUM(SplineOrientation, None, Tangent, ControlPoint);
// When a spline is drawn to the debug lines.
ENUM(GizmoVisibility, Always, Selected, Never);

// A Catmull-Rom curve, in world space, through the control points that are its object's children. Its parameter, tf,
// runs from 0 to 1 and is spread evenly over the segments, whatever their lengths.
//
// Lengths, distances and the "Fast" queries come from samples. These are taken on first use, on a template too, and
// again by Refresh; the other queries follow the control points as they stand.
class KitSpline : public Component {
    TYPE(KitSpline, Component);

public:
    struct Sample {
        Vec3 position;
        Vec3 tangent;
        Vec3 up;
    };

    static constexpr float kGizmoPointRadius = 0.15f;
    static constexpr float kGizmoArrowLength = 1;

    const std::vector<Ref<ControlPoint>>& ControlPoints();
    int ControlPointCount() { return static_cast<int>(ControlPoints().size()); }
    // Throws std::out_of_range when there is no such point.
    ControlPoint& PointAt(int index) { return *ControlPoints().at(static_cast<size_t>(index)); }
    int SegmentCount();

    // These three leave the samples as they are. A new point follows `after`, or else the last one, and lies on it.
    Ref<ControlPoint> Add(const Ref<ControlPoint>& after = {});
    void Delete(Ref<ControlPoint> point);
    void Clear();

    // Lists the control points and samples the curve anew, at once.
    void Refresh();
    void RefreshIfNeeded();
    bool IsInitialized() const { return m_IsInitialized; }

    float Length();
    float DistanceToTF(float distance);
    float TFToDistance(float tf);
    float LocalFToTF(int segment, float localF);

    Vec3 Interpolate(float tf);
    Vec3 GetTangent(float tf);
    Vec3 InterpolateFast(float tf);
    Vec3 GetTangentFast(float tf);
    Quat GetOrientationFast(float tf);
    // Searches the chords between all samples.
    float GetNearestPointTF(Vec3 point);

    // A segment's granularity + 1 samples; the last is the first of the next. Whoever moves a spline rigidly may move
    // these with it and save a refresh.
    std::span<Sample> SegmentSamples(int segment);

    void DrawGizmos(bool selected);

    Event<> Refreshed;

    bool m_IsClosed = false;
    int m_Granularity = 20;  // samples a segment
    SplineOrientation m_Orientation = SplineOrientation::ControlPoint;

    // While set, the spline refreshes at the end of a frame in which a control point did what the next two name.
    bool m_AutoRefresh = true;
    bool m_AutoRefreshLength = true;       // moved
    bool m_AutoRefreshOrientation = true;  // turned
    bool m_KeepInitializedWhenInactive = false;

    GizmoVisibility m_Visibility = GizmoVisibility::Always;
    bool m_ShowControlPoints = true;
    bool m_ShowConnections = true;
    bool m_ShowApproximation = false;
    bool m_ShowOrientation = true;
    bool m_ShowTangents = false;

protected:
    void OnCreated() override;
    void OnLateFrame() override;
    void OnDeactivated() override;

private:
    struct SampledPose {
        Vec3 position;
        Quat rotation;
    };

    void ListControlPoints();
    void TakeSamples();
    Vec3 UpAt(int segment, float localF);
    CatmullRom SegmentAt(int segment);
    Sample SampleAt(float tf);
    bool HasChangedSinceRefresh();
    void OnDrawGizmos();

    std::vector<Ref<ControlPoint>> m_Points;
    std::vector<SampledPose> m_SampledPoses;
    std::vector<Sample> m_Samples;
    std::vector<float> m_Distances;
    int m_SampledGranularity = 1;
    bool m_ArePointsListed = false;
    bool m_IsInitialized = false;
};

}  // namespace kits
