/*
 * Keeps the accounts of a run. UpdateEndless takes the hero's travel and feeds it to the curve
 * animator and, after the tutorial, to the distances in Stats, which RunEnd and ResetTutorial
 * write to the user's profile. The way back from a boss ends in Endless through an event of the
 * exit state.
 */
#include "game/GameController.h"

#include "endless/EndlessTrackController.h"
#include "endless/states/BossExitState.h"
#include "endless/states/EndlessState.h"
#include "game/hero/GrummController.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/EffectsManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {

namespace {

// From the track's origin. By then the start line is well behind the camera.
constexpr float kStartLineLength = 100;

}  // namespace

void GameController::Stats::LoadStats()
{
    ++loaded;
    // A missing key leaves the present value as it is.
    endlessDistanceSinceTutorial =
        User::Instance()->Find(keys::kDistanceSinceTutorial).value_or(endlessDistanceSinceTutorial);
    distanceInTheme = User::Instance()->Find(keys::kDistanceInTheme).value_or(distanceInTheme);
}

void GameController::Stats::SaveStats() const
{
    if (loaded == 0)
        Log::Error("Trying to save stats without having attempted to load them first. This will wipe saved values!");
    User::Instance()->Set(keys::kDistanceSinceTutorial, endlessDistanceSinceTutorial);
    User::Instance()->Set(keys::kDistanceInTheme, distanceInTheme);
}

void GameController::UpdateEndless()
{
    GrummController& hero = *GrummController::Instance();
    // With the default offset of -40, the start line goes once the hero's front is past z = 60.
    // The active test makes this happen once for each showing.
    if (introRoot->IsActiveSelf() && hero.GetGrummCollisionFront().z > endlessTrackOffsetZ + kStartLineLength)
        introRoot->SetActive(false);

    const float travel = hero.CurrentVelocityDelta();
    CameraController::Instance()->trackCurveAnimator->AddDistance(travel,
                                                                  EffectsManager::Instance()->GetMaxDrawDistance());
    hero.SetTargetVelocity(endlessTrackController->GetGrummTargetVelocity());
    if (m_TutorialComplete)
        AdvanceDistances(travel);
}

void GameController::AdvanceDistances(float travel)
{
    // There may be no current node; the kind of the last one seen then still counts.
    if (const Ref<TrackNode> node = endlessTrackController->CurrentNode())
        m_WasInTransition = IsTransition(*node);

    stats.endlessDistanceSinceTutorial += travel;
    if (m_WasInTransition)
        stats.distanceInTheme = 0;
    else
        stats.distanceInTheme += travel * GrummController::Instance()->DistanceScale();
}

void GameController::OnPhysicsStep()
{
    // The request is taken down only when there is a controller to carry it out; until then it
    // stays pending.
    if (ActiveTrackController && std::exchange(resetLaneItemsPending, false))
        ActiveTrackController->ResetLaneItems();
}

void GameController::RunEnd()
{
    // Raised first, so that handlers can still read the boss counter, and what they change in the
    // stats is saved.
    OnRunWillEnd.Raise();
    stats.SaveStats();
    BossPlayCounterThisRun = 0;
}

void GameController::ResetTutorial()
{
    SetTutorialComplete(false);
    stats.endlessDistanceSinceTutorial = stats.distanceInTheme = 0;
    stats.SaveStats();
}

void GameController::BeginBossExitTransition(Vec3 position)
{
    const Ref<BossExitState>& exit = endlessTrackController->GetBossExitState();
    exit->PushState(position, endlessTrackController->GetEndlessState()->CurrentTheme());
    endlessTrackController->GetObject().SetActive(true);
    // Removes the subscription of an earlier exit, so that the state is not set twice for one
    // event.
    exit->OnBossTrackOffscreen.Unsubscribe(this, &GameController::EndBossExitTransition);
    exit->OnBossTrackOffscreen.Subscribe(this, &GameController::EndBossExitTransition);
}

}  // namespace grumm
