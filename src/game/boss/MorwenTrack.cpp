// Morwen's track: the pieces laid ahead of the hero for each stage of her battle, and where it ends.

#include "endless/themes/GameThemePackage.h"
#include "game/boss/BossTrackController.h"
#include "game/boss/Morwen.h"

namespace grumm {

namespace {

using eAttackState = Morwen::eAttackState;

}  // namespace

// Asking for the state already held does nothing, so the intro or exit pieces are not queued a
// second time. NextTrackPieceNeeded drops Chase to Idle once its lane is handed out, which lets a
// later call ask for Chase again.
void Morwen::SetTrackState(eAttackState lNewState, bool lUpdateActiveTracksImmediately)
{
    if (lNewState == m_TrackState)
        return;
    m_TrackState = lNewState;
    BossTrackController& track = *m_BossTrackController;
    const Context& context = m_ThemePackage->ThemeContext();
    switch (lNewState) {
    case eAttackState::Intro:
        track.m_TrackNodesBehind = 4;
        track.m_TrackNodesAhead = 2;
        for (const TrackDef& def : m_IntroTracks)
            track.queue.PushBack(def.CreateTrackQueueItem(context));
        break;
    case eAttackState::LaneWalkers:
        track.m_TrackNodesBehind = 4;
        track.m_TrackNodesAhead = 2;
        break;
    case eAttackState::Chase:
        track.m_TrackNodesBehind = 4;
        track.m_TrackNodesAhead = 3;
        break;
    case eAttackState::Rewards:
        track.m_TrackNodesBehind = 2;
        track.m_TrackNodesAhead = 3;
        // Pieces still waiting from an earlier stage are dropped, so the reward piece is the next
        // one out and the exit pieces follow it in list order.
        track.queue.Clear();
        m_PlacedOutroTrack = false;
        track.queue.PushBack(m_RewardTracks.at(0).CreateTrackQueueItem(context));
        for (const TrackDef& def : m_ExitTracks)
            track.queue.PushBack(def.CreateTrackQueueItem(context));
        break;
    case eAttackState::Outro:
        track.m_TrackNodesBehind = 2;
        track.m_TrackNodesAhead = 3;
        break;
    default: break;
    }
    // Comes after the switch, so that the nodes are added with the new counts and the new queue.
    if (lUpdateActiveTracksImmediately)
        track.AddNodesAhead();
}

TrackQueueItemPtr Morwen::NextTrackPieceNeeded(BossTrackController& controller)
{
    const Context& context = m_ThemePackage->ThemeContext();
    switch (m_TrackState) {
    case eAttackState::Intro: return controller.GetNextFromQueue();
    case eAttackState::Chase:
        // A chase gets a single lane: the state falls to Idle before the piece is returned, and
        // the next request gets the repeating track.
        m_TrackState = eAttackState::Idle;
        if (int(m_TutorialsComplete) & int(eTutorialTasks::Chase))
            return m_ChaseLaneItems.at(m_ChaseIndexBag.Next()).CreateTrackQueueItem(context);
        return m_ChaseTutorialLaneItem.CreateTrackQueueItem(context);
    case eAttackState::Rewards:
        // The queue is emptied first. The request after that raises the event with the track's
        // end, once for each entry into Rewards, and gets null like those that follow.
        if (controller.queue.Count() > 0)
            return controller.GetNextFromQueue();
        if (!m_PlacedOutroTrack) {
            m_PlacedOutroTrack = true;
            OnOutroTrackPlaced.Raise(controller.GetEndTrackPosition());
        }
        return nullptr;
    case eAttackState::Outro: return nullptr;
    default: return m_RepeatingTrack.CreateTrackQueueItem(context);
    }
}

Vec3 Morwen::OutroPosition() const
{
    return m_BossTrackController->GetEndTrackPosition() + kForward * m_OutroOffset;
}

}  // namespace grumm
