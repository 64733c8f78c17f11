/*
 * Keeps the track going under the hero. A foreground update finds the piece he is on, makes it the
 * builder's current one, has TryDequeueTracks lay what is short, and then updates the pieces'
 * contents around him. The derived state decides what comes next through EnqueueTracks, which
 * fills the queue that TryDequeueTracks empties.
 */
#include "endless/states/EndlessStateBase.h"

#include "endless/EndlessTrackController.h"
#include "game/hero/GrummController.h"
#include "presentation/camera/CameraController.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {

DESCRIBE(EndlessStateBase) {}

void EndlessStateBase::Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack)
{
    m_Target = std::move(target);
    m_StateStack = std::move(stateStack);
}

void EndlessStateBase::UpdateStateForeground()
{
    TrackBuilder& builder = *m_Target->Builder();
    // An empty track is left alone, so a state has to lay its first piece outside this update.
    if (builder.ActiveTracks().empty())
        return;
    const TrackBuilder::ClosestNode under =
        builder.FindClosestNodeFast(GrummController::Instance()->GetGrummCollisionFront().z);
    if (under.node != builder.Current())
        builder.SetCurrentNode(under.node, m_Target->BuilderData().trackNodesBehind);
    TryDequeueTracks();

    const EndlessTrackControllerData& data = m_Target->Data();
    under.node->UpdateNodeTree(
        under.node->GetApproximateLengthFromTravelInTrack(under.travel),
        {data.objectRangeAhead, data.objectRangeBehind, data.assetRangeAhead, data.assetRangeBehind},
        TrackLayer::RangeType::Partial, m_Target->layersEnabled);
}

int EndlessStateBase::GetTrackShortageAhead() const
{
    // With 5 wanted and 3 found this gives 3, and with 6 found it gives 0: the aim is one more
    // than trackNodesAhead.
    return m_Target->BuilderData().trackNodesAhead - m_Target->Builder()->FindLayersAhead() + 1;
}

void EndlessStateBase::TryDequeueTracks()
{
    bool more = true;
    for (int shortage = GetTrackShortageAhead(); shortage > 0 && more; --shortage) {
        more = EnqueueTracks();
        if (m_Target->TrackQueueCount() == 0)
            return;
        // Read before the piece is added, so it is the distance at which that piece will start.
        const float start = m_Target->FindDistanceAtEndOfActiveTracks(eDistanceType::DifficultyDistance);
        m_Target->Builder()->AddTrack(*m_Target->DequeueTrackQueueItem(start));
    }
}

TrackCurveAnimator& EndlessStateBase::WorldBend()
{
    return *CameraController::Instance()->trackCurveAnimator;
}

}  // namespace grumm
