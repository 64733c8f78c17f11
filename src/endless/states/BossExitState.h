#pragma once

#include "Prelude.h"
#include "endless/EndlessTrackNodeData.h"
#include "endless/states/EndlessStateBase.h"
#include "track/builder/queue/QueueConstructor.h"

namespace grumm {

class TrackNode;

// The pieces that lead from the boss's track back onto the endless one.
class BossExitStateData : public Component {
    TYPE(BossExitStateData, Component);

public:
    EndlessTrackCriteriaData entryTrack;
    EndlessTrackCriteriaData tunnelTrack;
    EndlessTrackCriteriaData exitTrack;  // lies in the theme that the run returns to
    float repeatTrackLength = 0;         // metres of tunnel between the two; none at 0 or less
};

// Brings the endless track back after a boss battle: lays an entry piece where the boss's track ended, tunnels, and a
// way out into the saved theme. Once the hero is through the entry piece it raises OnBossTrackOffscreen and pops.
class BossExitState : public EndlessStateBase {
    TYPE(BossExitState, EndlessStateBase);

public:
    void Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack, Ref<BossExitStateData> data);
    void PushState(Vec3 startPos, const EndlessThemeDescriptor& theme);

    void OnPush() override;
    void UpdateStateForeground() override;
    void OnGrummEnteredTunnel() {}

    Event<> OnBossTrackOffscreen;

private:
    bool EnqueueTracks() override { return false; }
    // Whether the hero is past the entry piece: nearly through it, or on any piece laid after it.
    bool IsPastEntry(const Ref<TrackNode>& under, float travel) const;

    Ref<BossExitStateData> m_Data;
    EndlessThemeDescriptor startTheme;
    Vec3 startPos{0};
    Ref<TrackNode> startNode;
};

}  // namespace grumm
