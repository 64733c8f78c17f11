// Morwen's attack states: what each begins and ends, and the calls and cutscene events that move the battle on.

#include "base/DelayedCalls.h"
#include "game/GameController.h"
#include "game/boss/BossTrackController.h"
#include "game/boss/Morwen.h"
#include "game/hero/GrummController.h"
#include "game/pickups/CoinStreamController.h"
#include "metagame/missions/MissionManager.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/metrics/MetricsManager.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

using eAttackState = Morwen::eAttackState;
using eControlState = GrummController::eControlState;

// Moves the battle from state to state through SetAttackState, which ends the old state and begins
// the new one. Delayed calls, cutscene callbacks and the sky phase all enter there. A change of
// phase usually sets m_NextState, waits in Switch while a cutscene plays, and goes on through
// EndSwitch_Callback. LaneWalkers and Chase cancel the pending calls as they end, so anything
// meant for the next state must be scheduled after the change. m_Sequence and m_CurrentAttackIndex
// supply the state that SetNextAttackState_Invoke enters.
void UseCamera(std::string_view name, bool transition)
{
    CameraController::Instance()->BeginUse(name, transition);
}

bool GameIsIn(GameController::State state)
{
    const Ref<GameController> game = GameController::Instance();
    return game && game->state() == state;
}

}  // namespace

void Morwen::SetAttackState(eAttackState lNewState)
{
    // Asking for the current state does nothing, so its end and begin steps do not run again.
    if (lNewState == m_AttackState)
        return;
    const eAttackState old = m_AttackState;
    EndAttackState(lNewState, old);
    m_AttackState = lNewState;
    // Begin steps may call SetAttackState again, so this stays the last step and m_AttackState is
    // set before it. LaneWalkersIntro after Chase, for example, comes back from here already in
    // Switch; writing the state afterwards would undo that.
    BeginAttackState(lNewState, old);
}

void Morwen::EndAttackState([[maybe_unused]] eAttackState lNewState, eAttackState lOldState)
{
    switch (lOldState) {
    case eAttackState::Intro:
        Hero().BeginBoss(m_StartVelocity, m_GrummVelocity);
        if (m_MorwenHandler)
            m_MorwenHandler->Begin_Twitch(m_TwitchInfo);
        HUDEndlessPage::Instance()->FriendChaseUI(false);
        HUDEndlessPage::Instance()->ShowMenu();
        LogBossEvent("Started", "Started Difficulty");
        break;
    case eAttackState::LaneWalkers:
        CancelAllCalls();
        // HideAllTargetUI below returns slotted walkers a second time, which ReturnWalker ignores
        // because their tokens are gone.
        ReturnAllLaneWalkers();
        HUDEndlessPage::Instance()->BossUI(false);
        HideAllTargetUI();
        break;
    case eAttackState::Chase:
        CancelAllCalls();
        m_DoChase = false;
        break;
    case eAttackState::Outro:
        GetTransform().SetPosition(kZero);
        // Done as the outro ends, after BeginOutro has logged the m_BossDifficultyIndex of the
        // battle just fought.
        IncreaseBossDifficulty();
        Hero().BossPickups(false);
        break;
    default: break;
    }
}

void Morwen::BeginAttackState(eAttackState lNewState, eAttackState lOldState)
{
    switch (lNewState) {
    case eAttackState::Intro: BeginIntro(); break;
    case eAttackState::LaneWalkersIntro: BeginLaneWalkersIntro(lOldState); break;
    case eAttackState::LaneWalkers: BeginLaneWalkers(); break;
    case eAttackState::ChaseIntro: BeginChaseIntro(lOldState); break;
    case eAttackState::Chase:
        ResetMorwen(false);
        UseCamera("FollowBossChase", false);
        Hero().SetControlState(eControlState::Normal);
        m_DoChase = true;
        m_MorwenActive = false;
        break;
    case eAttackState::Rewards: BeginRewards(); break;
    case eAttackState::Outro: BeginOutro(); break;
    case eAttackState::Complete: BeginComplete(); break;
    case eAttackState::Switch:
        InvokeFrameQW(this, "ResetMorwen_Invoke", 1);
        Hero().SetControlState(eControlState::Off);
        m_BossFollowCutscene = true;
        break;
    case eAttackState::RewardsIntro:
        HUDEndlessPage::Instance()->BossUI(false);
        // Set before the switch, because EndSwitch_Callback goes to whatever m_NextState holds.
        m_NextState = eAttackState::Rewards;
        SetTrackState(eAttackState::Rewards, true);
        SetAttackState(eAttackState::Switch);
        CutsceneManager::Instance()->PlayCutscene("BossSwitchResult");
        break;
    default: break;
    }
}

void Morwen::BeginIntro()
{
    UseCamera("FollowCutscene", false);
    Hero().SetControlState(eControlState::Off);
    CutsceneManager::Instance()->PlayCutscene("BossIntro", false, true);
    m_BossTrackController->GetObject().SetActive(true);
    SetTrackState(eAttackState::Intro, true);
    m_BossTrackController->UpdateTrack();
}

void Morwen::BeginLaneWalkersIntro(eAttackState lOldState)
{
    SetTrackState(eAttackState::LaneWalkers, true);
    m_SpellIndex = 1;
    // Without this the count would go on from the last sky phase, and a phase that had run to its
    // end would be followed by one without a single cast.
    m_LaneWalkerLoopCount = 0;
    m_NextState = eAttackState::LaneWalkers;
    if (lOldState == eAttackState::Intro) {
        // From the intro there is no switch cutscene to lead on, so a delayed call does. If a
        // crash cancels it, SaveMeBossResumeGame calls NextState_Invoke itself.
        Invoke("NextState_Invoke", 0.5f);
        return;
    }
    CutsceneManager::Instance()->PlayCutscene("BossSwitchLaneWalker");
    SetAttackState(eAttackState::Switch);
}

void Morwen::BeginLaneWalkers()
{
    HUDEndlessPage::Instance()->BossUI(true);
    ResetMorwen(true);
    if (m_MorwenAnimationManager)
        m_MorwenAnimationManager->Stop();
    Play("Sky_Hide");
    UseCamera("FollowBossLaneWalkers", false);
    Hero().SetControlState(eControlState::Invert);
    StartSpawnCycles(2);
    Play("Sky_Intro", false);
    Queue("Sky_Cycle");
    m_AudioLaugh.PlayClipTimed(m_AudioTime_LaughIntro);
}

void Morwen::BeginChaseIntro(eAttackState lOldState)
{
    SetTrackState(eAttackState::Chase, true);
    m_NextState = eAttackState::Chase;
    if (lOldState == eAttackState::Intro) {
        // From the intro it goes straight to Chase in this nested call, so the switch and its
        // cutscene are left out.
        SetAttackState(eAttackState::Chase);
        return;
    }
    SetAttackState(eAttackState::Switch);
    CutsceneManager::Instance()->PlayCutscene("BossSwitchChase");
}

void Morwen::BeginRewards()
{
    if ((int(m_TutorialsComplete) & int(eTutorialTasks::All)) != 0)
        User::Instance()->Set(keys::kBossTutorial, true);
    UseCamera("FollowBossChase", false);
    Hero().SetControlState(eControlState::Normal);
    CutsceneManager::Instance()->PlayCutscene("BossPreOutro");
    const Vec3 outro = OutroPosition();
    CutsceneManager::Instance()->SetObjectsPosition(outro);
    if (const Ref<CharacterHandlerGrumm>& counterpart = CharacterManager::Instance()->OppositCharacterHandler())
        counterpart->GetTransform().SetPosition(outro);
}

void Morwen::BeginOutro()
{
    HUDEndlessPage::Instance()->HideMenu();
    SetTrackState(eAttackState::Outro, true);
    const Vec3 outro = OutroPosition();
    Hero().EndBoss(outro);
    UseCamera("FollowCutscene", false);
    const Ref<CutsceneManager> cutscenes = CutsceneManager::Instance();
    cutscenes->PlayCutscene("BossOutro");
    cutscenes->SetObjectsPosition(outro);
    GetTransform().SetPosition(outro);
    if (cutscenes->CameraPivot())
        cutscenes->CameraPivot()->SetLocalPosition(outro);
    ResetMorwen(false);
    // ResetMorwen has just put her at the origin, so the outro position must be set after it.
    m_Morwen->SetLocalPosition(outro);
    LogBossEvent("Complete", "Complete Difficulty");
    QWAchievementManager::Instance()->CompleteChallengeTriple(keys::kWitchWrangler, "Rank{0}_WitchWrangler");
    MissionManager& missions = *MissionManager::Instance();
    missions.IncrementMissionScore(EObjectiveType::k_defeatMorwen, 1);
    // Characters 0 and 1 each add to an objective of their own on top of the general one; another
    // index adds only to the general one.
    const int character = CharacterManager::Instance()->CharacterIndex();
    if (character == 0)
        missions.IncrementMissionScore(EObjectiveType::k_bossGrumm, 1);
    else if (character == 1)
        missions.IncrementMissionScore(EObjectiveType::k_bossGrummlina, 1);
}

void Morwen::BeginComplete()
{
    if (m_MorwenHandler)
        m_MorwenHandler->End_Twitch();
    // The cancel comes before the reset: ResetMorwen schedules TrailRest_Invoke, and a later
    // cancel would drop it and leave the trail time at -1.
    CancelAllCalls();
    if (m_CoinStreamController)
        m_CoinStreamController->ReturnAllCoinStreams();
    MorwenEnd();
    ResetMorwen(false);
    HUDEndlessPage& hud = *HUDEndlessPage::Instance();
    hud.BossUI(false);
    hud.FriendChaseUI(true);
    hud.PickupUI(true);
    UI::Instance()->DisplayPanel(kTapTutorialPanel, false);
    if (GameIsIn(GameController::State::Boss) || GameIsIn(GameController::State::Endless))
        hud.ShowMenu();
}

void Morwen::SetNextAttackState_Invoke()
{
    // The index wraps: with three states, 2 goes to 0. m_Sequence must not be empty, as its size
    // is the divisor. An entry equal to the current state would change nothing, since
    // SetAttackState ignores it.
    m_CurrentAttackIndex = (m_CurrentAttackIndex + 1) % int(m_Sequence.size());
    SetAttackState(m_Sequence[m_CurrentAttackIndex]);
}

// Reached by a delayed call after the defeat clip, or with no delay when a revive finds her life
// at 0. RewardsIntro runs on into Switch within this call, and Rewards follows when
// EndSwitch_Callback comes.
void Morwen::FinishBossBattle_Invoke()
{
    ReturnAllLaneWalkers();
    SetAttackState(eAttackState::RewardsIntro);
}

void Morwen::EndBossBattle()
{
    SetAttackState(eAttackState::Complete);
    Hero().StartRunning(true);
    UseCamera("Follow", true);
}

void Morwen::EndIntro_Callback()
{
    // With debugSkipBoss set, both battle phases are passed over and the rewards come next.
    SetAttackState(debugSkipBoss ? eAttackState::RewardsIntro : eAttackState::LaneWalkersIntro);
}

void Morwen::EndSwitch_Callback()
{
    m_BossFollowCutscene = false;
    SetAttackState(m_NextState);
}

void Morwen::IntroCameraBlend_Callback(float lTime)
{
    CameraController::Instance()->BeginUse("FollowBossLaneWalkers", lTime);
}

void Morwen::OutroCameraBlend_Callback(float lTime)
{
    CameraController::Instance()->BeginUse("Follow", lTime);
}

// Both kinds of delayed call: those by name without arguments, and those that carry some.
void Morwen::CancelAllCalls()
{
    CancelAllInvokes();
    // CancelAllInvokes does not reach calls made with InvokeQW or InvokeFrameQW, so those are
    // named here. A new one has to join the list, or it would still fire after a crash or a change
    // of state.
    for (const std::string_view name : {"SpawnWalkerInLane_Invoke", "ResetMorwen_Invoke", "TrailRest_Invoke"})
        CancelInvokeQW(this, name);
}

void Morwen::LogBossEvent(std::string_view key, std::string_view difficultyKey) const
{
    MetricsManager::LogEventWithParameters(
        "Boss", {{std::string(key), "1"}, {std::string(difficultyKey), std::to_string(m_BossDifficultyIndex)}});
}

// A crash in the battle is reported by the hero's own "Death" event; the battle adds nothing to it.
void Morwen::AddDeathMetrics(Ref<Object>)
{
    Log::Warning("[Morwen] The boss battle adds nothing to the death report");
}

}  // namespace grumm
