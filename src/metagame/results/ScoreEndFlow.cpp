/*
 * Banks a finished run once and then presents it: the score counts up, the lower part slides in,
 * and the player can continue, play again, double the coins or collect the chest's prize. The
 * states follow each other from InitialIntro through Counting and BottomTween to Complete, and a
 * tap cuts the middle two short. m_Awarded and m_Paid stop a repeated showing from recording the
 * run again and are cleared when a new run is about to start. m_IsLeaving lets only the first
 * press of a leaving button through.
 */
#include "metagame/results/ScoreEndFlow.h"
#include "metagame/tutorial/PurchaseTutorial.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"
#include "engine/device/Application.h"
#include "engine/render/Camera.h"
#include "game/GameController.h"
#include "game/dailyword/LetterPickupManager.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Grid.h"
#include "kits/widgets/tween/Tween.h"
#include "metagame/boxes/MysteryBoxManager.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/challenges/ChallengeManager.h"
#include "metagame/leaderboards/LeaderboardHelper.h"
#include "metagame/results/ScoreProgressChest.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/adverts/GrummAdverts.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/Message.h"
#include "ui/screens/UI.h"
#include "ui/screens/social/LeaderboardTile.h"
#include "ui/widgets/progress/BlurCounter.h"

namespace grumm {

namespace {

constexpr std::string_view kIdle = "Idle";
constexpr int kPagesBetweenUpsells = 3;
constexpr float kDoubleCountSeconds = 1;

const HUDEndlessPage& Hud()
{
    return *HUDEndlessPage::Instance();
}

void StopAt(Tween& tween, float factor)
{
    // The tween is disabled first so that it does not move on from the sampled position. Callers
    // pass exactly 0 or 1, so the comparison with 1 is exact.
    tween.SetEnabled(false);
    tween.Sample(factor, factor == 1);
}

void CountCharacterRun()
{
    // Runs with other characters are not counted towards these two achievements.
    const eAvatar character = CharacterManager::Instance()->CharacterEnum();
    if (character == eAvatar::Grumm)
        QWAchievementManager::Instance()->CompleteChallengeTriple(keys::kGrummRuns, "Rank{0}_GrummIsBack");
    else if (character == eAvatar::Grummlina)
        QWAchievementManager::Instance()->CompleteChallengeTriple(keys::kGrummlinaRuns, "Rank{0}_GrummlinaRacerQueen");
}

}  // namespace

DESCRIBE(ScoreEndFlow)
{
    FIELD(m_CountingTime);
    FIELD(m_ParticleDelayStep);
    FIELD(m_HighScoreParticles);
    FIELD(m_HighScoreAudio);
    FIELD(m_ScoreCounter);
    FIELD(m_CoinCounter);
    FIELD(m_BestLabel);
    FIELD(m_ScoreBanner);
    FIELD(m_HighScoreBanner);
    FIELD(m_DoubleButton);
    FIELD(m_RestartButton);
    FIELD(m_ButtonGrid);
    FIELD(m_FocalPoint);
    FIELD(m_ScoreIntroTween);
    FIELD(m_BottomTweens);
    FIELD(m_Chest);
    FIELD(m_LeaderboardGrid);
    FIELD(m_LeaderboardTileTemplate);
    FIELD(m_TileColours);
    FIELD(m_MeTileColours);
    FIELD(m_LoggedInGroup);
    FIELD(m_LoggedOutGroup);
    FIELD(m_ErrorGroup);
    METHOD(StartCounting);
    METHOD(BottomTweenComplete);
    METHOD(StartTutorialStep);
    METHOD(ContinuePressed);
    METHOD(RestartPressed);
    METHOD(DoubleNowPressed);
    METHOD(CollectScoreProgressPrize);
    METHOD(FacebookLoginRequest);
}

void ScoreEndFlow::OnFirstFrame()
{
    // The flags belong to a run, not to a showing, so they are cleared here and not in HideMenu,
    // after which the page may well be shown again for the same run.
    GameController::Instance()->OnRunWillStart.Subscribe(this, [this](const Context&) { m_Awarded = m_Paid = false; });
}

void ScoreEndFlow::ShowMenu()
{
    Super::ShowMenu();
    LetterPickupManager::Instance()->RefreshDailyWordData();
    CutsceneManager::Instance()->StopCutscene();
    Application::SetSleepTimeout(Application::kSystemSleepTimeout);

    // A page that was covered is shown again, and then only redraws.
    const bool isFirstShowing = !std::exchange(m_Awarded, true);
    // Recording has to come before ResetDisplay, which prints the best score that PayRun may just
    // have raised and lays out the buttons around the double button switched by RecordRun.
    if (isFirstShowing)
        RecordRun();
    ResetDisplay();
    _InitialiseTiles();
    ShowCharacter();
    // A repeated showing passes 0, so the same score is not added to the chest's progress twice.
    m_Chest->SetupScoreProgress(isFirstShowing ? Hud().Score() : 0);
    // Without a counting time the intro is cut short and the count starts at once.
    if (m_CountingTime <= 0)
        StartCounting();
}

void ScoreEndFlow::HideMenu()
{
    Super::HideMenu();
    // Celebrate may still be waiting between two effects, and would go on lighting them on a
    // hidden page.
    StopAllRoutines();
    m_ScoreCounter->CompleteCountInstant(false);
    m_Chest->Hide();
    DestroyScoreTiles();
    HideCharacter();
}

// The character is drawn over the whole interface, and would stand in front of a pop-up.
void ScoreEndFlow::ViewChange(bool isInView)
{
    if (isInView)
        ShowCharacter();
    else
        HideCharacter();
}

void ScoreEndFlow::OnFrame()
{
    if (!IsScreenActive())
        return;
    KeepCharacterIdling();
    // The rest is for the top screen alone: under a pop-up the page keeps its character idling but
    // neither handles cloud actions nor reacts to the start key.
    if (TopScreen() != this)
        return;

    const bool canRestart = User::Instance()->CloudActionRequired() == eCloudActionRequired::None;
    // The grid is laid out again only when the button really changes, not in each frame.
    if (m_RestartButton->IsActiveSelf() != canRestart) {
        m_RestartButton->SetActive(canRestart);
        m_ButtonGrid->Reposition();
    }
    // A cloud action must not come up once the fade or the restart is under way.
    if (!m_IsLeaving)
        User::Instance()->HandleCloudAction();
    if (UI::TakeStartPress())
        StartKey();
}

// The start key plays again, as it does in the menu: it first skips what is still coming in, as a tap does, and then
// presses the Play button, while that is there to press.
void ScoreEndFlow::StartKey()
{
    if (m_CurrentState != State::Complete)
        Next();
    else if (m_RestartButton->IsActiveInHierarchy())
        RestartPressed();
}

// Recording

void ScoreEndFlow::PayRun()
{
    // This guard is separate from m_Awarded, so a run paid before the page is shown is not paid
    // again by RecordRun.
    if (std::exchange(m_Paid, true))
        return;
    User& user = *User::Instance();
    const int score = Hud().Score();
    // The comparison is made before the new score is stored, and a tie is no record: 500 against a
    // best of 500 leaves it false. ShowCompleteScore later picks the reaction by it.
    m_IsNewBest = score > user.BestScore();
    if (m_IsNewBest)
        user.Set(keys::kBestScore, score);
    user.Increment(keys::kCoins, Hud().Coins());
}

void ScoreEndFlow::RecordRun()
{
    PayRun();
    const int score = Hud().Score();
    ++GameController::Instance()->RunCount;
    // Doubling takes a video, which only an advert service can show.
    const bool hasVideo = GrummAdverts::IsVideoReady(GrummAdverts::AdSector::SAVE_ME);
    // Without coins there is nothing to double, so the button also stays away after a run that
    // collected none.
    m_DoubleButton->SetActive(GRR2GlobalConfig::Instance()->DoubleRewardEnabled() && Hud().Coins() > 0 && hasVideo);

    CountTowardsUpsell();
    SubmitScore(score);
    GrummController::Instance()->ResultMetrics();
    AddChallengeStats();
    CountCharacterRun();
}

void ScoreEndFlow::CountTowardsUpsell()
{
    User& user = *User::Instance();
    const int64_t pages = int64_t{user.Get(keys::kResultsPages)} + 1;
    // Once the purchase tutorial is complete, the first results page triggers the upsell at once.
    // After that pages 1, 2 and 3 are only counted, and the fourth triggers it and restarts the
    // count. Pages seen during the tutorial are counted but never trigger it.
    if ((pages <= kPagesBetweenUpsells && user.Get(keys::kShownFirstRunUpsell)) ||
        !PurchaseTutorial::IsTutorialComplete()) {
        user.Set(keys::kResultsPages, static_cast<int>(pages));
        return;
    }
    user.Set(keys::kShownFirstRunUpsell, true);
    user.Set(keys::kResultsPages, 0);
    // The count has already been restarted here, so a player who has logged in before just gets no
    // message and waits through the same interval again.
    if (!GrummFacebookMgr::Instance()->HasFBLoggedInEver() && GrummFacebookMgr::IsAvailable())
        MessageScreens::MessageManager::Instance()->CreateMessage("FacebookUpsell");
}

void ScoreEndFlow::SubmitScore(int score)
{
    // Each run's score is sent, not just a new best, and it goes both to the achievement service's
    // leaderboard and to the game's own server.
    QWAchievementManager::Instance()->UpdateLeaderboard(LeaderboardHelper::kBestScoreBoard, score);
    const auto request = std::make_shared<TessNetClient::GrummRumble2::LeaderboardOverride::SubmitScore>();
    request->LeaderboardKey = std::string(LeaderboardHelper::kBestScoreBoard);
    request->Score = score;
    GameController::tessNetter()->Send(request, BasicTessNetter::Options{BasicTessNetter::ErrorMode::REPORT_ERROR});
}

// Only a run whose intro ended counts towards the challenges.
void ScoreEndFlow::AddChallengeStats() const
{
    ChallengeManager& challenges = *ChallengeManager::Instance();
    if (!challenges.m_CanShowRewards || !challenges.Stats)
        return;
    const std::string avatar = EnumName(CharacterManager::Instance()->CharacterEnum());
    Log::Info("Adding challenge stats for character: " + avatar);
    challenges.Stats->AddToStats("Coins_" + avatar, Hud().Coins());
    challenges.Stats->AddToStats("Distance_" + avatar, UI::Instance()->m_Distance);
    challenges.Stats->AddToStats("Score_" + avatar, Hud().Score());
    // The rewards are checked once, after all three figures are in, so the check sees the whole
    // run.
    challenges.CheckStatsForRewards();
}

// The show

void ScoreEndFlow::ResetDisplay()
{
    // A repeated showing plays the whole show again from the intro, even if it had reached
    // Complete before.
    m_CurrentState = State::InitialIntro;
    m_IsLeaving = false;
    m_ScoreBanner->SetActive(true);
    m_HighScoreBanner->SetActive(false);
    m_ScoreCounter->ShowValue(0);
    m_CoinCounter->ShowValue(Hud().Coins());
    m_BestLabel->SetText(Localise(LocalisationEnum::Best_x, LocaliseNumber(User::Instance()->BestScore())));
    m_ButtonGrid->Reposition();
    for (const Ref<SceneObject>& effect : m_HighScoreParticles)
        effect->SetActive(false);
    // The lower part is held at its start until the count is over; ShowCompleteScore then plays
    // these tweens.
    for (const Ref<Tween>& tween : m_BottomTweens)
        StopAt(*tween, 0);
    m_ScoreIntroTween->Replay();
}

void ScoreEndFlow::ShowCharacter()
{
    CharacterManager::Instance()->DisplayCharacterWindow(m_FocalPoint->Position(), m_FocalPoint->LocalScale().x,
                                                         m_FocalPoint->LocalEulerAngles().y);
    GrummController::Instance()->PlayAnimationInstant(kIdle);
    m_AnimTimer = 0;
}

void ScoreEndFlow::HideCharacter()
{
    GrummController::Instance()->PlayAnimationInstant(kIdle);
    CharacterManager::Instance()->StopDisplayWindow();
}

void ScoreEndFlow::KeepCharacterIdling()
{
    // The position is passed on in each frame so that the character follows the focal point when
    // the layout moves it.
    CharacterManager::Instance()->DisplayWindowPosition(m_FocalPoint->Position(), m_FocalPoint->LocalScale().x,
                                                        m_FocalPoint->LocalEulerAngles().y);
    m_AnimTimer += Time::Delta();
    GrummController& hero = *GrummController::Instance();
    // The idle animation is repeated by hand: when its length has passed, it is queued once more
    // and the timer starts again.
    if (m_AnimTimer >= hero.AnimationTime(kIdle)) {
        m_AnimTimer = 0;
        hero.PlayAnimationQueued(kIdle);
    }
}

void ScoreEndFlow::Next()
{
    // The counter is told to finish, not this page's method of the same name, as it holds the
    // callback that moves the show on. During the first intro a tap has no effect.
    if (m_CurrentState == State::Counting)
        m_ScoreCounter->ShowCompleteScore();
    else if (m_CurrentState == State::BottomTween)
        BottomTweenComplete();
}

void ScoreEndFlow::BackButton()
{
    if (m_CurrentState == State::Complete)
        ContinuePressed();
    else
        Next();
}

void ScoreEndFlow::StartCounting()
{
    StopAt(*m_ScoreIntroTween, 1);
    m_CurrentState = State::Counting;
    // The end of the count leads to ShowCompleteScore, which moves the state on to the lower part.
    m_ScoreCounter->CountUp(0, Hud().Score(), m_CountingTime, {this, &ScoreEndFlow::ShowCompleteScore});
}

void ScoreEndFlow::ShowCompleteScore()
{
    m_CurrentState = State::BottomTween;
    for (const Ref<Tween>& tween : m_BottomTweens)
        tween->Replay();

    GrummController& hero = *GrummController::Instance();
    const std::string_view reaction = m_IsNewBest ? "Highscore" : "IdleTwitch01";
    hero.PlayAnimation(reaction);
    hero.PlayAnimationQueued(kIdle);
    // The timer starts below zero to allow for the reaction: if that lasts 2 seconds and the idle
    // 3, the next idle is queued after 5 seconds, when both have played.
    m_AnimTimer = -hero.AnimationTime(reaction);
    if (m_IsNewBest)
        StartRoutine(Celebrate());
}

Routine ScoreEndFlow::Celebrate()
{
    m_ScoreBanner->SetActive(false);
    m_HighScoreBanner->SetActive(true);
    m_HighScoreAudio.PlayClip();
    for (const Ref<SceneObject>& effect : m_HighScoreParticles) {
        effect->SetActive(true);
        // The effects light up one after another: with a step of 0.2, three of them start at 0,
        // 0.2 and 0.4 seconds.
        co_yield Wait::Seconds(m_ParticleDelayStep);
    }
}

void ScoreEndFlow::BottomTweenComplete()
{
    // When a tap brings this about the tweens are still under way, so they are put at their end.
    for (const Ref<Tween>& tween : m_BottomTweens)
        StopAt(*tween, 1);
    m_CurrentState = State::Complete;
    // The tutorial is set up only now that the buttons have come to rest. Clearing the flag in the
    // same step keeps a later showing from setting it up again.
    if (std::exchange(tutorialWaitingForButtonTween, false))
        if (const Ref<PurchaseTutorial> tutorial = PurchaseTutorial::Instance(); tutorial && tutorial->HasCurrentStep())
            tutorial->SetupTutorialUI();
}

// Buttons

void ScoreEndFlow::ContinuePressed()
{
    // A second press during the fade would start another exit, so only the first one gets through.
    // The page itself is hidden in ExitToMenu, when the screen is already black.
    if (!std::exchange(m_IsLeaving, true))
        UI::Instance()->m_MainFade->FadeScreen(true, Color::Black(), {this, &ScoreEndFlow::ExitToMenu}, 0, 0.5f);
}

void ScoreEndFlow::ExitToMenu()
{
    HideMenu();
    GameController::Instance()->BeginExitGame({UI::Instance().Get(), &UI::EndGameCompleteRestartMainMenu});
}

void ScoreEndFlow::RestartPressed()
{
    // It shares its flag with ContinuePressed, so whichever of the two is pressed first wins.
    if (!std::exchange(m_IsLeaving, true))
        UI::Instance()->EndFlowRestartGame({this, &ScoreEndFlow::HideMenu});
}

void ScoreEndFlow::DoubleNowPressed()
{
    GrummAdverts::Instance()->DisplayAdvert(GrummAdverts::AdSector::SAVE_ME,
                                            Callback<AdvertDisplayResult>(this, &ScoreEndFlow::DoubleVideoCallback));
}

void ScoreEndFlow::DoubleVideoCallback(AdvertDisplayResult result)
{
    // Only a video watched to its end pays; for any other result the player is told and the button
    // stays for another try.
    if (result != AdvertDisplayResult::Complete) {
        GrummAdverts::TellOfUnpaidVideo(result);
        return;
    }
    *GrummAdverts::SaveMeWatched = true;
    const int coins = Hud().Coins();
    // PayRun has already paid the coins once, so only the same amount again is added: with 120
    // coins the display runs from 120 to 240 and the balance grows by 120.
    m_CoinCounter->CountUp(coins, 2 * coins, kDoubleCountSeconds);
    User::Instance()->Increment(keys::kCoins, coins);
    // This limits doubling to once a run, since only RecordRun switches the button on again.
    m_DoubleButton->SetActive(false);
}

void ScoreEndFlow::CollectScoreProgressPrize()
{
    // While the page is being left the chest is not asked at all, so its prize is not taken
    // without being shown.
    const std::optional<EMysteryBoxType> box = m_IsLeaving ? std::nullopt : m_Chest->Collect();
    if (!box)
        return;
    const Ref<MysteryBoxRewardsPage> page = MysteryBoxRewardsPage::Instance();
    page->AddPendingMysteryBoxPrize(MysteryBoxManager::Instance()->RandomPrize(*box));
    page->m_Popup = true;
    page->ShowMenu();
    CutsceneManager::Instance()->CutsceneCamera()->SetDepth(25);
}

// The flag works the other way round from the name: true makes the button fully opaque and usable,
// false fades it to half and blocks presses.
void ScoreEndFlow::SetButtonDisabled(SceneObject& button, bool enabled)
{
    button.GetComponent<Widget>()->SetAlpha(enabled ? 1 : 0.5f);
    button.GetComponent<Button>()->SetInteractable(enabled);
}

}  // namespace grumm
