#include "game/boss/BossTrackController.h"

#include "endless/TrackServices.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/CoinStreamController.h"
#include "track/builder/TrackBuilderData.h"

namespace grumm {

namespace {

// A step that waits for a load comes back at once; the load is done only in the next frame.
constexpr int kMostStepsAtOnce = 100'000;

}  // namespace

DESCRIBE(BossTrackController)
{
    FIELD(objectRange);
    FIELD(assetRange);
    FIELD(m_TrackNodesAhead);
    FIELD(m_TrackNodesBehind);
    FIELD(m_AssetPoolMultiplier);
    FIELD(m_ObjectPoolMultiplier);
    METHOD(AddDeathMetrics);
}

Routine BossTrackController::Build(Context pThemeContext, Ref<CoinStreamController> pCoinStreamController,
                                   DecorationLevel pDecorationLevel, YieldTimerPtr pTimer, ProgressReport pOnProgress)
{
    // A later Build keeps the builder and only builds again for the new theme.
    if (!builder) {
        builder = SceneObject::Create(Name() + " Builder", GetTransform())->AddComponent<TrackBuilder>();
        builder->GetTransform().SetLocalPosition(kZero);
        builder->data = GetComponent<TrackBuilderData>();
        builder->Initialise(std::make_shared<GrummTrackServiceProvider>(pCoinStreamController, nullptr),
                            pDecorationLevel);
    }
    themeContext = pThemeContext;
    Routine build = builder->BuildAll(themeContext, {themeContext}, pTimer, pOnProgress);
    co_yield build;

    // The copy has to be taken before the skip. If the pools need 40 draws, the shared source
    // moves on by 40 and the copy still stands in front of those same 40 values.
    m_PoolDraws = Random::Source();
    m_PoolDrawCount = builder->SharedDrawsOfFirstPools({themeContext}, PoolSizing());
    Random::Source().Skip(m_PoolDrawCount);
}

// Build counts the draws with this sizing and FillPools spends them with it. If a multiplier
// changes in between, the two counts can differ and FillPools logs an error.
TrackBuilder::PoolSizing BossTrackController::PoolSizing() const
{
    return {.allowObjectPoolReduction = true,
            .assetPoolMultiplier = m_AssetPoolMultiplier,
            .objectPoolMultiplier = m_ObjectPoolMultiplier};
}

void BossTrackController::BeginPools(float pSecondsAFrame)
{
    // Does nothing before Build has made the builder, or when the pools are already begun.
    if (m_Pools || !builder)
        return;
    m_PoolTimer = YieldTimer::Create(pSecondsAFrame);
    m_Pools = FillPools(m_PoolTimer);
}

void BossTrackController::StepPools()
{
    if (m_Pools && !m_ArePoolsFilled) {
        const Random::StandIn draws(m_PoolDraws);
        m_Pools.Step();
    }
}

// Needs the builder, because BeginPools makes no timer without one.
void BossTrackController::FinishPools()
{
    BeginPools(YieldTimer::NeverYieldTime);
    // Models are loaded at once from here on. One asked for in the background arrives only with the next frame, and
    // the pools are done then, in StepPools.
    m_PoolTimer->maxProcessTime = YieldTimer::NeverYieldTime;
    const Random::StandIn draws(m_PoolDraws);
    // The bound ends the loop when a load is still under way; the remaining steps are left to
    // StepPools.
    for (int step = 0; step < kMostStepsAtOnce && m_Pools.Step(); ++step) {
    }
}

// Stepped only under a stand-in for the shared random source that holds the values kept for the pools.
Routine BossTrackController::FillPools(YieldTimerPtr pTimer)
{
    const RandomSource start = Random::Source();
    Routine pools = builder->UpdatePoolsForThemes({themeContext}, false, PoolSizing(), pTimer);
    while (pools.Step())
        co_yield pools.Current();
    // A difference is only logged; the pools count as filled all the same.
    if (const uint64_t drawn = Random::Source().DrawsSince(start); drawn != m_PoolDrawCount)
        Log::Error(Format("[BossTrackController] The pools drew {0} random values, not the {1} kept for them", drawn,
                          m_PoolDrawCount),
                   this);
    m_ArePoolsFilled = true;
}

void BossTrackController::AddNodesAhead()
{
    if (!builder)
        return;
    // The shortfall is worked out once: with 3 wanted and 1 ahead, two pieces are asked for. When
    // NextTrackPieceNeeded is set the queue is not looked at, even if the handler answers with
    // none.
    for (int missing = m_TrackNodesAhead - builder->FindLayersAhead(); missing > 0; --missing) {
        const TrackQueueItemPtr item = NextTrackPieceNeeded ? NextTrackPieceNeeded(*this) : GetNextFromQueue();
        if (item)
            builder->AddTrack(*item, 0);
    }
}

TrackQueueItemPtr BossTrackController::GetNextFromQueue()
{
    return queue.Count() > 0 ? queue.PopFront() : nullptr;
}

// Takes up the laid pieces but keeps the builder, so that pieces can be laid again without another
// Build.
void BossTrackController::Reset()
{
    queue.Clear();
    if (builder)
        builder->CullActiveTracks();
}

void BossTrackController::DestroyAll()
{
    if (!builder)
        return;
    builder->DestroyAll();
    DestroyNow(builder->GetObject());
    // Makes a second call harmless, and lets a later Build create a new builder.
    builder = nullptr;
}

Vec3 BossTrackController::GetEndTrackPosition() const
{
    const Ref<TrackNode>& last = builder->ActiveTracks().back();
    return last->TrackInstance()->GetConnectionPosRot(TrackBase::Direction::Output, 0).position;
}

Ref<TrackNode> BossTrackController::FindActiveNodeWithTrack(const Ref<TrackBase>& track) const
{
    return builder ? builder->FindActiveNodeWithTrack(track) : nullptr;
}

void BossTrackController::AddDeathMetrics(Ref<Object>)
{
    Log::Error("BossTrackController.AddDeathMetrics is not implemented", this);
}

void BossTrackController::OnFrame()
{
    const Ref<GameController> game = GameController::Instance();
    if (game && game->state() == GameController::State::Boss)
        UpdateTrack();
}

void BossTrackController::UpdateTrack()
{
    // An empty track is left empty: the first pieces must come from a call to AddNodesAhead
    // elsewhere.
    if (!builder || builder->ActiveTracks().empty() || !GrummController::Instance())
        return;
    const TrackBuilder::ClosestNode under =
        builder->FindClosestNodeFast(GrummController::Instance()->GetGrummCollisionFront().z);
    if (!under.node)
        return;
    // Pieces are dropped behind and asked for ahead only when the hero passes onto another node,
    // not in each frame.
    if (under.node != builder->Current()) {
        builder->SetCurrentNode(under.node, m_TrackNodesBehind);
        AddNodesAhead();
    }
    // Read again, since the node may just have changed. Its tree is updated every frame, because
    // the hero's travel changes within one piece too.
    const Ref<TrackNode>& current = builder->Current();
    if (!current)
        return;
    const float travel = current->GetApproximateTravelInTrack(GrummController::Instance()->GetGrummCollisionFront());
    current->UpdateNodeTree(current->GetApproximateLengthFromTravelInTrack(travel),
                            {objectRange, objectRange, assetRange, assetRange}, TrackLayer::RangeType::Partial,
                            TrackNode::LayerMgrFlags::All);
}

}  // namespace grumm
