#pragma once

#include "Prelude.h"

namespace grumm {

class ITrackObjectTrackView;
class TrackBuilder;

namespace TrackBuilderTools {

// A respawn point ahead of `start`: the farthest in the first layer that shows one. Empty when none does.
Ref<ITrackObjectTrackView> FindNextRespawn(const TrackBuilder& builder, Vec3 start);

}  // namespace TrackBuilderTools

// For trying a builder out: streams its track around this object, as if that were the hero.
class TrackBuilderRangeTester : public Component {
    TYPE(TrackBuilderRangeTester, Component);

public:
    Ref<TrackBuilder> target;
    float objectRadius = 0;
    float assetRadius = 0;

private:
    void OnFrame() override;
    void DrawGizmos(std::optional<Vec3> lanePoint) const;
};

}  // namespace grumm
