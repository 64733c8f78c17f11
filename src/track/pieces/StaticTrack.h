#pragma once

#include "track/pieces/TrackBase.h"

namespace grumm {

// The reference of a static piece.
class StaticTrackRef : public TrackRefBase {
    TYPE(StaticTrackRef, TrackRefBase);

public:
    // Its ends must face a multiple of this, so that rounding does not add up along the track.
    static constexpr float AngleIncrement = 45;

    static Ref<StaticTrackRef> Create() { return TrackRefBase::Create<StaticTrackRef>("StaticTrackRef"); }

    bool ValidateSetupForReference(bool logErrors) override;
    bool CanConnectOutputTo(int outputId, const Ref<TrackRefBase>& target, int targetInputId) override;
    bool CanConnectToType(const Ref<TrackRefBase>& target) override;
    Ref<TrackBase> CreateTrackPiece() override;
};

// A piece that has the shape of its reference.
class StaticTrack : public TrackBase {
    TYPE(StaticTrack, TrackBase);

public:
    static Ref<StaticTrack> Create();
    // Moves and turns `a` away from `aReference` as `b` lies from `bReference`.
    static void PositionARelativeToB(Transform& a, const Transform& aReference, const Transform& b,
                                     const Transform& bReference);

    Ref<StaticTrackRef> staticReference() const { return reference().As<StaticTrackRef>(); }
    Ref<StaticTrackRef> staticInstance() const { return instance().As<StaticTrackRef>(); }

    SplinePose GetConnectionPosRot(Direction dir, int connId) override;
    void DrawGizmos(bool selected) override;

private:
    Ref<TrackRefBase> BuildPassInstance() override;
};

}  // namespace grumm
