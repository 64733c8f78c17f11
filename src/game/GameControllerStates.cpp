/*
 * Moves the game from one state to the next and does the work that a change or a frame needs. The
 * Start and Begin calls here lead to SetState, which ends the old state with EndState, begins the
 * new one with BeginState and raises events around both; UpdateState then does the frame's work
 * for the state that is current. The endless track and the boss track take turns as
 * ActiveTrackController, and the endless one is switched off during a battle. A run is left
 * through ExitGame, which waits for the registered handlers before the game goes back to the menu.
 */
#include "game/GameController.h"

#include "base/performance/GarbageCollector.h"
#include "debugconsole/Starwick.h"
#include "endless/EndlessTrackController.h"
#include "endless/states/EndlessState.h"
#include "endless/themes/GameThemePackage.h"
#include "engine/device/Application.h"
#include "game/boss/BossTrackController.h"
#include "game/boss/Morwen.h"
#include "game/flow/IntroController.h"
#include "game/hero/GrummController.h"
#include "game/hero/OutfitPowerManager.h"
#include "game/pickups/PickupManager.h"
#include "metagame/challenges/ChallengeManager.h"
#include "metagame/missions/MissionManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/EffectsManager.h"
#include "presentation/music/MusicBehaviour.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "track/effects/TrackTintMgr.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"
#include "ui/screens/cloud/CloudSynchronisingScreen.h"

namespace grumm {

using CloudSyncScreens::CloudSynchronisingScreen;

namespace {

void FadeFromBlack()
{
    UI::Instance()->m_MainFade->FadeScreen(false, Color::Black(), {}, 0.25f, 0.5f);
}

void ClearPickups()
{
    PickupManager::Instance()->ClearPickups();
}

// Without an effects state called "Boss" the current look and tint stay as they are.
void ShowBossLook()
{
    EffectsManager& effects = *EffectsManager::Instance();
    if (const EffectsState* look = effects.FindEffectsState("Boss")) {
        effects.DoEffect(*look, {}, true);
        TrackTintMgr::Instance()->SetColor(look->characterTint, 0);
    }
}

// Part of BeginMainMenu, which raises OnRunWillReset before this wipes the hero's distance, speed
// and multiplier.
void ResetHero(GrummController& hero)
{
    hero.ResetCamera();
    hero.ResetDistance();
    hero.ClearRespawnPoint();
    hero.ResetVelocity();
    hero.ResetSessionScoreMultipler();
}

}  // namespace

DESCRIBE(GameController::DailyBonusRewards)
{
    FIELD(quantity);
    FIELD(rewardType);
}

DESCRIBE(GameController)
{
    FIELD(themePackageSet);
    FIELD(activeThemePackageId);
    FIELD(endlessTrackControllerData);
    FIELD(endlessTrackOffsetZ);
    FIELD(decorationLevel);
    FIELD(introController);
    FIELD(introRoot);
    FIELD(yieldTime);
    FIELD(dailyRewards);
    FIELD(dailyVideoGemRewards);
    METHOD(LoadLocalisationInvoke);
}

void GameController::RunValidation()
{
    if (!themePackageSet)
        throw ValidationException("Expected a ThemePackage set", &GetObject());
    themePackageSet->RunValidation();
}

void GameController::OnCreated()
{
    Super::OnCreated();
    Starwick::ExceptionPopup(false, false);
    PauseCallback.Subscribe(this, &GameController::ApplicationPauseCallback);
    // The test can outlive this component, so it holds a Ref and checks it before it reads
    // isLoading.
    GarbageCollector::SetLoadingTest([game = Ref(this)] { return game && game->isLoading; });
}

void GameController::OnFrame()
{
    // Unscaled, so the age of a state grows during a pause too.
    gameStateAge += Time::UnscaledDelta();
    // At a time scale of 0 neither the pool work of the menu nor the wait for exit handlers goes
    // on. The connection and the back key are still looked after.
    if (Time::Scale() > 0)
        UpdateState();
    UpdateConnection();
    UpdateBackKey();
}

void GameController::UpdateState()
{
    if (m_GameState == State::ExitGame)
        UpdateExitGame();
    else if (m_GameState == State::Endless)
        UpdateEndless();
    else if (m_GameState == State::MainMenu)
        UpdateTrackInitialiser();
}

// Asking for the current state does nothing, unless pForceReapply is set: then the same state is
// ended and begun again, with all its events.
void GameController::SetState(State pState, bool pForceReapply)
{
    const State old = m_GameState;
    if (pState == old && !pForceReapply)
        return;

    OnWillExitState.Raise(old, pState);
    EndState(pState);
    OnDidExitState.Raise(old, pState);

    OnWillBeginState.Raise(old, pState);
    // Handlers of the three events above still find the old state in m_GameState, as EndState
    // does, while BeginState switches on the new one. The assignment has to stay between them.
    m_GameState = pState;
    gameStateAge = 0;
    // Cleared before BeginState, so that a back action set while the new state begins is not lost.
    SetBackButtonFN({});
    BeginState(old);
    UpdateSleepTimeout();
    OnDidBeginState.Raise(old, pState);
}

void GameController::StartEndless()
{
    Starwick::Log("[GameController] StartEndless");
    SetState(State::Endless);
}

void GameController::StartBoss()
{
    Starwick::Log("[GameController] StartBoss");
    SetState(State::Boss);
}

void GameController::StartCloudSync(std::shared_ptr<CloudSyncScreens::ISyncJob> job)
{
    Starwick::Log("[GameController] StartCloudSync");
    // The screen gets its job before the state changes, because BeginCloudSyncing shows the screen
    // at once.
    CloudSynchronisingScreen::Instance()->InitialiseWithState(std::move(job));
    SetState(State::CloudSyncing);
}

void GameController::EndCloudSync()
{
    MainMenu();
    UI::Instance()->CloudSyncingEndCallback();
}

// The device may sleep only in an idle state with the track ready. In MainMenu with
// isTrackIntitialised false the result is kNeverSleep, so that the pools can be finished; with it
// true, kSystemSleepTimeout. Endless gives kNeverSleep either way.
void GameController::UpdateSleepTimeout() const
{
    const bool isIdle = m_GameState == State::Null || m_GameState == State::CloudSyncing ||
                        m_GameState == State::MainMenu || m_GameState == State::ExitGame;
    Application::SetSleepTimeout(isIdle && isTrackIntitialised ? Application::kSystemSleepTimeout
                                                               : Application::kNeverSleep);
}

// Runs while m_GameState is still the state being left; `next` is where the game is going.
void GameController::EndState(State next)
{
    switch (m_GameState) {
    case State::Loading: FadeFromBlack(); break;
    case State::CloudSyncing:
        FadeFromBlack();
        CloudSynchronisingScreen::Instance()->HideMenu();
        break;
    case State::Intro:
        if (next != State::ExitGame)  // a run that is given up in its intro never starts
            EndIntro();
        break;
    // This also saves on the way into a boss battle; EndBoss saves again on the way out.
    case State::Endless: stats.SaveStats(); break;
    case State::Boss: EndBoss(next); break;
    default: break;
    }
}

// Turns the intro into a run. BeginIntro set the music to None, so the theme's music has to be
// started again here.
void GameController::EndIntro()
{
    HUDEndlessPage::Instance()->OnIntroCompleted();
    GrummController::Instance()->StartRunning(false);
    ChallengeManager::Instance()->m_CanShowRewards = true;
    EffectsManager::Instance()->PlayCurrentEffectMusic();
    EffectsManager::Instance()->PlayCurretZoneParticles();
}

// Undoes BeginBoss by switching the endless track's object on again. The HUD stays up when the run
// goes on in Endless and is hidden for any other state, such as Death.
void GameController::EndBoss(State next)
{
    Morwen::Instance()->ExitBossBattle();
    endlessTrackController->GetObject().SetActive(true);
    stats.SaveStats();
    if (next != State::Endless)
        HUDEndlessPage::Instance()->HideMenu();
}

void GameController::BeginState(State previous)
{
    switch (m_GameState) {
    case State::CloudSyncing: BeginCloudSyncing(previous); break;
    case State::MainMenu: BeginMainMenu(); break;
    case State::Intro: BeginIntro(); break;
    case State::Endless: BeginEndless(previous); break;
    case State::Boss: BeginBoss(); break;
    case State::Death:
    case State::Result: ClearPickups(); break;
    case State::ExitGame: BeginExitHandshake(); break;
    default: break;
    }
}

void GameController::BeginCloudSyncing(State previous)
{
    // StartCloudSync may be called only from the result or the main menu; from anywhere else it
    // ends in this exception.
    if (previous != State::Result && previous != State::MainMenu)
        throw std::logic_error(
            Format("GameController doesn't know how to handle going into CloudSyncing state from {0} yet.",
                   EnumName(previous)));
    UIScreen::ClearStack();
    CloudSynchronisingScreen::Instance()->ShowMenu();
}

void GameController::BeginMainMenu()
{
    // Raised first, while the hero, the missions and the track still hold the last run for
    // listeners to read.
    OnRunWillReset.Raise();
    ResetHero(*GrummController::Instance());
    MissionManager::Instance()->ResetSessionProgress();

    // The theme is chosen before the track is reset, then pushed onto the reset track and used for
    // the start line and the pools, so that all of them agree.
    const EndlessThemeDescriptor descriptor = EndlessState::GetRunnableSavedTheme(*endlessTrackController);
    endlessTrackController->Reset();
    endlessTrackController->GetEndlessState()->PushState(descriptor);
    MusicBehaviour::Instance()->SetPlaying(MusicBehaviour::Music::Menu);
    MusicBehaviour::Instance()->SetPlayingAmbient(MusicBehaviour::eAmbient::Menu);
    BuildStartLine(descriptor);

    introController->SetDoorMaterialProgress(isTrackIntitialised ? 0.5f : 0);
    // Once SetTrackInitialised has run, the pools are kept and later visits skip this. Until then
    // UpdateTrackInitialiser steps the routine in the menu, and FinishTrackInitialiser takes over
    // what is left when a run is prepared.
    if (!isTrackIntitialised)
        trackInitialiser = CreateTrackObjectPools(descriptor);
}

void GameController::BeginIntro()
{
    ClearPickups();
    CameraController::Instance()->BeginUse("FollowCutscene", true);
    SetOfflineIndicatorZone(false);
    MusicBehaviour::Instance()->SetPlaying(MusicBehaviour::Music::None);
    HUDEndlessPage::Instance()->ShowMenuIntroStart();
    // The node is used without a test, so the endless track must have its starting pieces by now,
    // as PrepareTrackForEndless lays them.
    const Context theme = endlessTrackController->CurrentNode()->ThemeContext();
    OnRunWillStart.Raise(theme);
}

void GameController::BeginEndless(State previous)
{
    // Back from the boss, the run has its outfit's powers already.
    if (previous != State::Boss)
        OutfitPowerManager::Instance()->SetupPowers();
    // BeginBoss points this at the boss track, so it has to be set back on return as well as at
    // the start of a run.
    ActiveTrackController = endlessTrackController;
    if (GrummFacebookMgr::Instance()->IsLoggedIn())
        LogSocialPlay();
    // Only the gestures: a press that is under way goes on.
    SwipeInterpreter::Instance()->InputController().Reset();
}

void GameController::BeginBoss()
{
    endlessTrackController->GetObject().SetActive(false);
    ++BossPlayCounterThisRun;
    GrummController::Instance()->StartBoss();
    Morwen& morwen = *Morwen::Instance();
    morwen.StartBossBattle();
    ActiveTrackController = morwen.BossTrack();
    ShowBossLook();
    // Taken off before it is added, so that a second battle does not leave the handler subscribed
    // twice and start the exit transition two times over.
    morwen.OnOutroTrackPlaced.Unsubscribe(this, &GameController::BeginBossExitTransition);
    morwen.OnOutroTrackPlaced.Subscribe(this, &GameController::BeginBossExitTransition);
}

// The callback is kept until UpdateExitGame has seen the handlers through. A second call while the
// game is already leaving only replaces it, as SetState ignores the repeated state.
void GameController::BeginExitGame(Callback<> onComplete)
{
    Starwick::Log("[GameController] ExitGame");
    m_ExitGameCompleteAction = std::move(onComplete);
    SetState(State::ExitGame);
}

// Removes the first equal handler; one that was never registered is ignored.
void GameController::DeRegisterGameExistDelegate(const GameExitDelegate& handler)
{
    if (const auto found = std::ranges::find(m_GameExitDelegates, handler); found != m_GameExitDelegates.end())
        m_GameExitDelegates.erase(found);
}

void GameController::BeginExitHandshake()
{
    SetOfflineIndicatorZone(true);

    // One whose owner is gone would never report ready, and one that is called may deregister.
    std::erase_if(m_GameExitDelegates, [](const GameExitDelegate& handler) { return !handler; });
    // The loop runs over a copy, since a handler may change the member list while it is called.
    // One that is removed by an earlier handler is still called and still counted.
    const std::vector<GameExitDelegate> handlers = m_GameExitDelegates;
    // Set before the first call, so that a handler that reports ready from within its call is not
    // overwritten by the full count.
    m_PendingGameExitDelegates = int(handlers.size());
    for (const GameExitDelegate& handler : handlers)
        handler({this, &GameController::OnExitHandlerReady});
}

void GameController::UpdateExitGame()
{
    // With no handlers the count is 0 and the exit completes at the first update in this state.
    if (m_PendingGameExitDelegates > 0)
        return;
    MainMenu();
    // The member is emptied before the call, so the action runs once and may itself begin another
    // exit with a new callback.
    std::exchange(m_ExitGameCompleteAction, {})();
}

}  // namespace grumm
