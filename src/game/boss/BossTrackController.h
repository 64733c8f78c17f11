#pragma once

#include "Prelude.h"
#include "base/collections/CyclicQueue.h"
#include "bundles/YieldTimer.h"
#include "endless/ITrackController.h"
#include "engine/math/Random.h"
#include "track/builder/TrackBuilder.h"
#include "track/builder/queue/TrackQueueItem.h"

namespace grumm {

class CoinStreamController;
class TrackBuilderData;

// The track of the boss battle. Its builder lays one piece at a time, each asked from NextTrackPieceNeeded (or taken
// from the queue without one), and keeps the tree of pieces around the hero while the game is in its Boss state.
class BossTrackController : public Component, public ITrackController {
    TYPE(BossTrackController, Component);

public:
    using NextTrackPieceHandler = std::function<TrackQueueItemPtr(BossTrackController&)>;
    static constexpr int kQueueSlots = 16;  // it holds one piece fewer

    // Makes the builder and fits her layers to her pieces, in time slices. The pools are left for BeginPools: the
    // shared random source goes on at once as if they had been filled, and keeps their values for them.
    Routine Build(Context pThemeContext, Ref<CoinStreamController> pCoinStreamController,
                  DecorationLevel pDecorationLevel, YieldTimerPtr pTimer, ProgressReport pOnProgress);
    // Fills the pools beside whatever runs, a slice of `pSecondsAFrame` at each StepPools. Once is enough.
    void BeginPools(float pSecondsAFrame);
    void StepPools();
    // Fills what is left of the pools at once, but for the models whose loads are under way.
    void FinishPools();
    bool ArePoolsBegun() const { return bool(m_Pools); }
    bool ArePoolsFilled() const { return m_ArePoolsFilled; }
    // Lays pieces until m_TrackNodesAhead lie ahead; an answer of none counts too.
    void AddNodesAhead();
    // The front of the queue, taken off it; null when it is empty.
    TrackQueueItemPtr GetNextFromQueue();
    // An empty queue, and no track.
    void Reset();
    void DestroyAll();
    // Where the last piece laid ends. Needs a laid piece.
    Vec3 GetEndTrackPosition() const;
    // Follows the hero: moves the current node and streams what lies around him.
    void UpdateTrack();
    void AddDeathMetrics(Ref<Object> metrics);

    Ref<TrackNode> CurrentNode() const override { return builder ? builder->Current() : nullptr; }
    const Ref<TrackBuilder>& Builder() const override { return builder; }
    void ResetLaneItems() override {}
    Ref<TrackNode> FindActiveNodeWithTrack(const Ref<TrackBase>& track) const override;

    CyclicQueue<TrackQueueItemPtr> queue{kQueueSlots};
    float objectRange = 150;
    float assetRange = 100;
    NextTrackPieceHandler NextTrackPieceNeeded;
    int m_TrackNodesAhead = 3;
    int m_TrackNodesBehind = 3;
    float m_AssetPoolMultiplier = 2;
    float m_ObjectPoolMultiplier = 2;
    Context themeContext;
    Ref<TrackBuilder> builder;

private:
    void OnFrame() override;
    Routine FillPools(YieldTimerPtr pTimer);
    TrackBuilder::PoolSizing PoolSizing() const;

    RandomSource m_PoolDraws{0};  // where the shared source was when the pools would have been filled
    uint64_t m_PoolDrawCount = 0;
    YieldTimerPtr m_PoolTimer;
    Routine m_Pools;
    bool m_ArePoolsFilled = false;
};

}  // namespace grumm
