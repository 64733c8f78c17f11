/*
 * Moves the game between the front end, a run, its pause and its end. Leaving and restarting go in
 * stages joined by callbacks: fade to black, tear down the run behind the black, let
 * GameController finish its exit, then set up the front end and fade back in. A restart takes the
 * same way through the front end but starts a new run at once in place of showing the menu. The
 * end of a run instead stacks its result pages and opens the death cutscene on top.
 */
#include "base/scene/Generic.h"
#include "engine/device/DeviceInfo.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "kits/widgets/core/Panel.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/challenges/ChallengeManager.h"
#include "metagame/hunts/HuntPages.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/results/BossUnlockEndScreen.h"
#include "metagame/results/GoalsEndScreen.h"
#include "metagame/results/ScoreEndFlow.h"
#include "metagame/revive/SaveMeScreen.h"
#include "presentation/camera/CameraController.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "presentation/music/AudioController.h"
#include "presentation/music/MusicBehaviour.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/messages/MessageManager.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/DeathCutsceneScreen.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/UI.h"
#include "ui/screens/service/RateMeScreen.h"
#include "ui/screens/toasts/ToastManager.h"

namespace grumm {
namespace {

constexpr int kApiLevelOfSignIn = 21;  // from which a new player is signed in unasked
constexpr float kFadeTime = 0.5f;
constexpr float kTimeInBlack = 0.25f;
constexpr std::string_view kEndOfRunSpace = "GameEndMessages";

void RequestMenuMusic()
{
    MusicBehaviour::Instance()->SetPlaying(MusicBehaviour::Music::Menu);
    MusicBehaviour::Instance()->SetPlayingAmbient(MusicBehaviour::eAmbient::Menu);
}

void RequestSilence()
{
    MusicBehaviour::Instance()->SetPlaying(MusicBehaviour::Music::None);
    MusicBehaviour::Instance()->SetPlayingAmbient(MusicBehaviour::eAmbient::None);
}

void ClearToasts()
{
    if (const Ref<ToastManager> toasts = ToastManager::Instance())
        toasts->ClearAllToasts();
}

// Asks for one screen after another until none is left. Each is pushed on top of the one before,
// so the last one prepared is met first.
void StackEndOfRunMessages()
{
    const auto messages = MessageScreens::MessageManager::Instance();
    messages->MarkSpaceAsVisited(kEndOfRunSpace);
    while (const Ref<UIScreen> screen = messages->TryPrepareNextMessageScreen(kEndOfRunSpace))
        UIScreen::PushWithoutShowing(screen);
}

void StackMysteryBoxes()
{
    GrummController& hero = *GrummController::Instance();
    // Without this the rewards page would be stacked with nothing to give.
    if (hero.MysteryBoxesCollectedCount() == 0)
        return;
    const Ref<MysteryBoxRewardsPage> page = MysteryBoxRewardsPage::Instance();
    // Popping takes each prize away from the hero as it goes to the page, so no prize is queued
    // twice and the loop ends at a count of zero.
    while (hero.MysteryBoxesCollectedCount() > 0)
        page->AddPendingMysteryBoxPrize(hero.PopFrontMysteryBoxPrize());
    UIScreen::PushWithoutShowing(page);
}

}  // namespace

void UI::AchievmentInit()
{
    // A stored choice wins. Only without one does the API level decide: 21 signs in, 20 does not.
    const bool wantsSignIn =
        User::Instance()->Find(keys::kWantsGameService).value_or(DeviceInfo::Current().apiLevel >= kApiLevelOfSignIn);
    // A sign-in that fails is stored as a refusal, so the next start does not try again until the
    // setting changes.
    if (wantsSignIn && !QWAchievementManager::Instance()->SignIn())
        User::Instance()->Set(keys::kWantsGameService, false);
}

void UI::ReturnToFrontend()
{
    StartFrontend();
    MainMenuDisplay();
}

// Resets the run's state first, then hands the camera to the cutscene behaviour before the
// "Frontend" cutscene plays. It shows no menu, which lets a restart use it too.
void UI::StartFrontend()
{
    ResetGame();
    SetMainCameraGO(true);
    CameraController::Instance()->BeginUse("FollowCutscene", false);
    CutsceneManager::Instance()->PlayCutscene("Frontend");
    GrummController::Instance()->SetAnimationPrefix(GrummController::eAnimationPrefix::FrontEnd);
    FrontendCharacterUpdate();
}

// Hides the floor, shows the hero's animated body and clears the transforms that a run has moved.
// The other character's handler is reset only if there is one.
void UI::FrontendCharacterUpdate()
{
    const Ref<GrummController> hero = GrummController::Instance();
    hero->m_FloorTransform->GetObject().SetActive(false);
    hero->m_GrummAnimationTransform->GetObject().SetActive(true);
    Generic::ObjectReset(hero->m_GrummTransform);
    Generic::ObjectLocalReset(hero->m_CharacterAnchor);
    if (const Ref<CharacterHandlerGrumm>& other = CharacterManager::Instance()->OppositCharacterHandler())
        Generic::ObjectReset(other);
}

void UI::MainMenuDisplay()
{
    RequestMenuMusic();
    RateThisApp::OpenOrResume([] { MessageScreens::MessageManager::Instance()->CreateMessage("RateMe"); });
    MainMenuScreen::Instance()->ShowMenu();
    ChallengeManager::Instance()->UpdateAlertValue(0);
}

void UI::ResetGame()
{
    // Listeners are optional, so the broadcast may reach nobody.
    BroadcastMessage("UIResetGame", {}, Receiver::Optional);
    SaveMeScreen::Instance()->Reset();
    GrummController::Instance()->SetInitialPositionAndRotation(kZero, kNoRotation);
    ResetValues();
    // Read anew because these are copies: a change in the profile does not reach them until the
    // next call.
    UpdateValues();
}

void UI::ResetValues()
{
    BroadcastMessage("UIResetValues", {}, Receiver::Optional);
    m_Distance = 0;
    m_HUDEndlessPage->Reset();
    m_HUDEndlessPage->ResetMetrics();
}

void UI::UpdateValues()
{
    m_BoostStarts = User::Instance()->Get(keys::kBoostStarts);
    m_BoostsScore = User::Instance()->Get(keys::kScoreBoosts);
}

void UI::Pause()
{
    MusicBehaviour::Instance()->PauseMusic(true);
    Time::SetScale(0);
}

void UI::Unpause(bool)
{
    // The player's music setting is applied again before the music resumes, so a change made
    // during the pause counts.
    MusicBehaviour::Instance()->SetOnOff(AudioController::Instance()->musicEnabled());
    MusicBehaviour::Instance()->PauseMusic(false);
    // Drops what the swipe reader gathered during the pause, so that it does not steer the hero
    // afterwards.
    SwipeInterpreter::Instance()->Reset();
    DisplayPanel(kResumePanel, true);
}

// Both are asked because the menu closes before time runs again. Between the two the countdown
// panel alone marks the pause.
bool UI::IsPaused() const
{
    const Ref<PauseMenu> pause = PauseMenu::Instance();
    return (pause && pause->IsScreenActive()) || IsPanelActive(kResumePanel);
}

bool UI::IsFading() const
{
    return GetPanel("Fade")->GetObject().IsActiveSelf();
}

void UI::FadeToBlack(Callback<> whenBlack)
{
    m_MainFade->FadeScreen(true, Color::Black(), std::move(whenBlack), 0, kFadeTime);
}

void UI::FadeFromBlack()
{
    m_MainFade->FadeScreen(false, Color::Black(), {}, kTimeInBlack, kFadeTime);
}

// Only starts the exit. ExitGameFadedOutCallback goes on once the screen is black, then
// ExitGameTrackBuilt shows the main menu.
void UI::PauseMenuExitYesCallback()
{
    ClearToasts();
    FadeToBlack({this, &UI::ExitGameFadedOutCallback});
    MissionManager::Instance()->QuietlyProcessCompletedMissions();
}

void UI::ExitGameFadedOutCallback()
{
    // The menu is hidden under the black, where the player does not see it go.
    PauseMenu::Instance()->HideMenu();
    BeginExitCurrentGame({this, &UI::ExitGameTrackBuilt});
}

// Ends the run for missions, pickups, hero and game in turn. BeginExitGame comes last because it
// takes the callback that carries the flow on, which must find the run already ended.
void UI::BeginExitCurrentGame(Callback<> lOnComplete)
{
    MissionManager::Instance()->StopMissions();
    PauseMenu::Instance()->HideTutorialHints();
    PickupManager::Instance()->ClearPickups();
    GrummController::Instance()->RunEnd();
    GrummController::Instance()->EndGame();
    GameController::Instance()->RunEnd();
    GameController::Instance()->BeginExitGame(std::move(lOnComplete));
}

void UI::ExitGameTrackBuilt()
{
    ReturnToFrontend();
    FadeFromBlack();
}

void UI::FadeToRestart(Callback<> whenBlack)
{
    ClearToasts();
    RequestSilence();
    FadeToBlack(std::move(whenBlack));
}

void UI::PauseMenuRestartYesCallback()
{
    FadeToRestart({this, &UI::RestartFadedOutCallback});
}

void UI::RestartFadedOutCallback()
{
    PauseMenu::Instance()->HideMenu();
    ResetGame();
    BeginExitCurrentGame({this, &UI::RestartGameTrackBuilt});
}

void UI::EndFlowRestartGame(Callback<> lFadeOutComplete)
{
    // The caller's step runs when the screen is black, ahead of the reset, so it can still read
    // the values of the finished run.
    FadeToRestart({this, [this, lFadeOutComplete] {
                       lFadeOutComplete();
                       EndflowRestartFadedOutCallback();
                   }});
}

// Goes straight to BeginExitGame, without the calls that end a run in BeginExitCurrentGame, which
// the restart from the pause menu does make.
void UI::EndflowRestartFadedOutCallback()
{
    DisplayPanel("Result", false);
    ResetGame();
    GameController::Instance()->BeginExitGame({this, &UI::RestartGameTrackBuilt});
}

// Both restarts end here. StartFrontend puts hero and camera back to their starting state, and the
// menu's own restart callback then begins the run. MainMenuDisplay is left out, so no menu music
// is requested.
void UI::RestartGameTrackBuilt()
{
    StartFrontend();
    CameraController::Instance()->StopShake();
    FadeFromBlack();
    MainMenuScreen::Instance()->RestartEndlessStartCallback();
    GameController::Instance()->SetOfflineIndicatorZone(false);
}

// The player meets the pages in the reverse of this order.
void UI::SetupEndGameFlow()
{
    // The result and the payment come before the pages are asked whether they need to show.
    GameController::Instance()->Result();
    ScoreEndFlow::Instance()->PayRun();
    ClearToasts();
    // Pages left from earlier would otherwise lie beneath the score and turn up after it.
    UIScreen::ClearStack();

    // Pushed first, so it is the last page met. With one goal page and one mystery box to show,
    // and nothing else, the player sees the death cutscene, the box, the goals and then the score.
    UIScreen::PushWithoutShowing(ScoreEndFlow::Instance());
    StackEndOfRunMessages();
    if (GoalsEndScreen::Instance()->NeedToShow())
        UIScreen::PushWithoutShowing(GoalsEndScreen::Instance());
    if (HuntEndFlowPage::Instance()->NeedToShow())
        UIScreen::PushWithoutShowing(HuntEndFlowPage::Instance());
    StackMysteryBoxes();
    if (BossUnlockEndScreen::Instance()->NeedToShow())
        UIScreen::PushWithoutShowing(BossUnlockEndScreen::Instance());
    // The one page shown here. Those pushed above wait on the stack.
    DeathCutsceneScreen::Instance()->ShowMenu();
    RequestMenuMusic();
}

}  // namespace grumm
