#pragma once

#include "track/pieces/TrackBase.h"

namespace grumm {

class DynamicTrack;

// The reference of a dynamic piece: straight along +Z, from input 0 to output 0.
class DynamicTrackRef : public TrackRefBase {
    TYPE(DynamicTrackRef, TrackRefBase);

public:
    static Ref<DynamicTrackRef> Create() { return TrackRefBase::Create<DynamicTrackRef>("DynamicTrackRef"); }

    // In world space.
    float boundsMinZ() const { return inputs.at(0)->alignmentSplineCP->Position().z; }
    float boundsMaxZ() const { return outputs.at(0)->alignmentSplineCP->Position().z; }
    float boundsLengthZ() const { return boundsMaxZ() - boundsMinZ(); }

    Ref<TrackRefSpline> alignmentSpline() const { return inputs.at(0)->GetAlignment(); }
    int laneCount() const { return inputs.at(0)->laneCount(); }
    Ref<TrackRefSpline> GetLane(int index) const { return inputs.at(0)->GetLane(index); }
    // -1 for a spline that is none of its lanes.
    int FindLaneId(const Ref<TrackRefSpline>& spline) const;

    bool ValidateSetupForReference(bool logErrors) override;
    bool CanConnectToType(const Ref<TrackRefBase>& target) override;
    Ref<TrackBase> CreateTrackPiece() override;

    static void DrawBoundsWorld(const Bounds& b);
    // Through this reference's transform, and then through `t`.
    void DrawBoundsLocal(const Transform& t, const Bounds& b) const;
};

// The path of a dynamic piece.
class DynamicTrackSpline : public SplineTBase<DynamicTrack> {
    TYPE(DynamicTrackSpline, SplineTBase<DynamicTrack>);

public:
    // A new object with an empty spline, which may take the settings of another.
    static Ref<DynamicTrackSpline> Create(const Ref<KitSpline>& takeOptionsFrom = {});
    // A straight of 10 m.
    static Ref<DynamicTrackSpline> CreateDefault();
};

// A piece that lays the splines of its straight reference along a path of its own. It has one input and one output.
class DynamicTrack : public TrackBase {
    TYPE(DynamicTrack, TrackBase);

public:
    static constexpr float maxTrackWidth = 36;

    static Ref<DynamicTrack> Create();

    Ref<DynamicTrackRef> dynReference() const { return reference().As<DynamicTrackRef>(); }
    Ref<DynamicTrackRef> dynInstance() const { return instance().As<DynamicTrackRef>(); }
    // Empty where nothing is linked.
    Ref<TrackBase> GetNextTrack() const;
    Ref<TrackBase> GetPrevTrack() const;

    void Initialize() override;
    void SetInstance(const Ref<TrackRefBase>& newInstance) override;
    SplinePose GetConnectionPosRot(Direction dir, int connId) override;
    Ref<KitSpline> FindSpline(std::string_view name) const override;
    void SetSplineAutoRefresh(bool autoRefresh) override;
    void DrawGizmos(bool selected) override;

    Vec3 outputConnectionOffset{0};  // from the path's last control point, in its frame
    Ref<DynamicTrackSpline> dynamicPath;
    bool alwaysShowMaxWidthSplines = false;

private:
    Ref<TrackRefBase> BuildPassInstance() override;
    void LayAlongPath(TrackRefBase& copy);
    void CaptureSplineLocalCache() override;
};

}  // namespace grumm
