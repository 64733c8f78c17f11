#include "game/boss/BossTrackController.h"

#include "endless/TrackServices.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/CoinStreamController.h"
#include "track/builder/TrackBuilderData.h"

namespace grumm {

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
    if (!builder) {
        builder = SceneObject::Create(Name() + " Builder", GetTransform())->AddComponent<TrackBuilder>();
        builder->GetTransform().SetLocalPosition(kZero);
        builder->data = GetComponent<TrackBuilderData>();
        builder->Initialise(std::make_shared<GrummTrackServiceProvider>(pCoinStreamController, nullptr),
                            pDecorationLevel);
    }
    themeContext = pThemeContext;
    const auto report = [pOnProgress](float offset) -> ProgressReport {
        return [pOnProgress, offset](float p) {
            if (pOnProgress)
                pOnProgress((p + offset) * 0.5f);
        };
    };

    Routine build = builder->BuildAll(themeContext, {themeContext}, pTimer, report(0));
    co_yield build;
    const TrackBuilder::PoolSizing sizing{.allowObjectPoolReduction = true,
                                          .assetPoolMultiplier = m_AssetPoolMultiplier,
                                          .objectPoolMultiplier = m_ObjectPoolMultiplier};
    Routine pools = builder->UpdatePoolsForThemes({themeContext}, true, sizing, pTimer, report(1));
    co_yield pools;
}

void BossTrackController::AddNodesAhead()
{
    if (!builder)
        return;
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
    if (!builder || builder->ActiveTracks().empty() || !GrummController::Instance())
        return;
    const TrackBuilder::ClosestNode under =
        builder->FindClosestNodeFast(GrummController::Instance()->GetGrummCollisionFront().z);
    if (!under.node)
        return;
    if (under.node != builder->Current()) {
        builder->SetCurrentNode(under.node, m_TrackNodesBehind);
        AddNodesAhead();
    }
    const Ref<TrackNode>& current = builder->Current();
    if (!current)
        return;
    const float travel = current->GetApproximateTravelInTrack(GrummController::Instance()->GetGrummCollisionFront());
    current->UpdateNodeTree(current->GetApproximateLengthFromTravelInTrack(travel),
                            {objectRange, objectRange, assetRange, assetRange}, TrackLayer::RangeType::Partial,
                            TrackNode::LayerMgrFlags::All);
}

}  // namespace grumm
