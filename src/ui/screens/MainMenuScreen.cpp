/*
 * Runs the menu's visits and the start of a run. ShowMenu opens a visit: it queues the visit's
 * messages, then brings up the score and the front end's cutscene, and HideMenu arms the queue for
 * the next visit. Between them OnFrame polls for notices, cloud actions, a requested rebuild and
 * the start press. A start hides the menu and plays "GameIntro"; IntroLoad_Callback pauses it
 * while StartRun prepares and begins the run, and IntroCutsceneEndCallback starts endless play and
 * schedules a clean-up. That delayed clean-up can outlive the run, so ShowMenu and PlayIntro both
 * cancel it before they play a cutscene.
 */
#include "ui/screens/MainMenuScreen.h"

#include "TessNet/client/TessNetterManager.h"
#include "base/DelayedCalls.h"
#include "crafting/popups/CraftingPopups.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tutorial/CraftingTutorialPopup.h"
#include "engine/device/Prefs.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "game/GameController.h"
#include "game/dailyword/LetterPickupManager.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "kits/widgets/display/Atlas.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/layout/Grid.h"
#include "kits/widgets/text/Text3D.h"
#include "metagame/challenges/ChallengeManager.h"
#include "metagame/daily/DailyRewardPopup.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/missions/display/MissionsPage.h"
#include "metagame/signin/FacebookUpsell.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/config/GRR2StaticConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"
#include "store/discounts/CanAffordPopup.h"
#include "store/discounts/DiscountPopup.h"
#include "store/discounts/PromoPopups.h"
#include "store/shop/ShopMain.h"
#include "ui/screens/InterfaceAtlasPages.h"
#include "ui/screens/Message.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/UI.h"
#include "ui/screens/frontend/NewContent.h"
#include "ui/screens/service/MarloMatchPopup.h"
#include "ui/screens/service/NotificationsUpsellPopup.h"
#include "ui/screens/service/UpdateAvailablePopup.h"
#include "ui/screens/social/FriendsLeaderboard.h"
#include "ui/screens/wardrobe/Character.h"

namespace grumm {
namespace {

using MessageScreens::MessageManager;

// The delayed call is both made and cancelled by this text, so it must stay spelled like the
// method registered below.
constexpr std::string_view kIntroCleanupCall = "IntroCleanup_Invoke";
constexpr float kIntroCleanupDelay = 1.5f;
// Looked at only when the menu is shown: a menu left open for an hour refreshes nothing until its
// next showing.
constexpr double kMinutesBetweenRefreshes = 15;
constexpr std::string_view kServerChangeText =
    "Developer: The save data on this device was cleared as it was created pointing to a different server.\n"
    "You are now using server:{0}\n"
    "(You will never see this if you only use app store builds)";

// A cutscene that is already playing is left alone, so that ShowMenu and ViewChange can both call
// this without starting the scene over.
void PlayFrontend()
{
    if (!CutsceneManager::Instance()->IsPlaying())
        CutsceneManager::Instance()->PlayCutscene("Frontend");
}

}  // namespace

DESCRIBE(MainMenuScreen)
{
    FIELD(m_Logo);
    FIELD(m_MainContent);
    FIELD(m_FacebookLogin);
    FIELD(m_CloudButton);
    FIELD(m_NotificationGrid);
    FIELD(m_LeftGrid);
    FIELD(m_RightGrid);
    FIELD(m_DoubleCoinTimerTile);
    FIELD(m_OutfitTimerTile);
    FIELD(m_PromoPopupNotifications);
    FIELD(m_CanAffordPopup);
    FIELD(m_ItemPromoPopup);
    FIELD(m_NewContentPopup);
    FIELD(m_HardDiscountPopupTile);
    FIELD(m_ReviveDiscountPopupTile);
    FIELD(m_HardDiscountPopup);
    FIELD(m_ReviveDiscountPopup);
    FIELD(m_ScoreTextMesh);
    FIELD(m_ScoreTitleTextMesh);
    FIELD(m_watchVideo);
    FIELD(m_watchVideoIconGems);
    FIELD(m_watchVideoIconMysteryBox);
    FIELD(m_IntroStartTime);
    FIELD(m_IntroReStartTime);
    METHOD(Callback_StartGame);
    METHOD(IntroLoad_Callback);
    METHOD(IntroCutsceneEndCallback);
    METHOD(IntroCleanup_Invoke);
    METHOD(OpenShopMain);
    METHOD(StoreCallback);
    METHOD(ShowSettingsScreen);
    METHOD(GoalsCallback);
    METHOD(ChangeOutfitCallback);
    METHOD(ChangeTrolleyCallback);
    METHOD(BoostsCallback);
    METHOD(HideBlackout);
    METHOD(ResetTime);
    METHOD(OpenDoublerPromoWindow);
    METHOD(OpenHardDiscountPopup);
    METHOD(OpenReviveDiscountPopup);
    METHOD(CraftingCallback);
    METHOD(OpenFriendsLeaderboardCallback);
    METHOD(ShowFacebookLogin);
    METHOD(ShowVideoAd);
}

void MainMenuScreen::OnFirstFrame()
{
    // Starts the refresh interval: showings in the next 15 minutes do not ask the server again.
    m_TimePassed = DateTime::Now();
    User::Instance()->OnCloudDataDownloaded.Subscribe(this, &MainMenuScreen::OnCloudDataDownloaded);
    GameController::Instance()->OnRunWillStart.Subscribe(this, &MainMenuScreen::ReleaseLogo);
    // Until this has run the countdown controllers are empty, and UpdateCountdownTile passes over
    // them.
    MakeCountdownTiles();
    InitialisePromotionTiles();
}

void MainMenuScreen::ShowMenu()
{
    // An intro that ended less than 1.5 seconds ago still has its clean-up to come. Left pending,
    // it would stop the front end's cutscene and put away the score sign, both of which are
    // brought up below.
    CancelInvokeQW(this, kIntroCleanupCall);
    UI::ResetAnimators(this);
    SetVideoReward();
    // This must come before QueueVisitMessages, which clears _returningFromGame: the other way
    // round, the video button would not show on the return from a run.
    UpdateAdvertAvailable();
    m_AdCheckTimer = kSecondsBetweenAdvertChecks;
    for (const Ref<Grid>& grid : {m_NotificationGrid, m_LeftGrid, m_RightGrid})
        grid->RepositionLater();
    // The flag is set at first and by each HideMenu, so a second ShowMenu with no hiding in
    // between does not queue the messages twice.
    if (std::exchange(m_ShouldResetMessageTrigger, false))
        QueueVisitMessages();
    WatchGifts();
    m_MainContent->SetActive(User::Instance()->Has(keys::kTutorialComplete));
    LetterPickupManager::Instance()->ResetPerRunValues();

    Super::ShowMenu();
    ShowBalances();
    ShowScore();
    PlayFrontend();
    RefreshServerDataWhenStale();
}

void MainMenuScreen::HideMenu()
{
    Super::HideMenu();
    InterfaceAtlasPages::Instance()->MenuHidden();
    m_ShouldResetMessageTrigger = true;
    StopWatchingGifts();
}

void MainMenuScreen::ViewChange(bool isInView)
{
    if (!isInView)
        return;
    ShowBalances();
    // A chest bought in a pop-up has taken the stage meanwhile.
    PlayFrontend();
}

void MainMenuScreen::BackButton()
{
    UI::Instance()->ExitApplicationCallback();
}

// Holds messages back while the account waits for a cloud action, which OnFrame passes to
// HandleCloudAction once the menu is the top screen.
bool MainMenuScreen::AllowMessageManagerMessages() const
{
    return User::Instance()->CloudActionRequired() == eCloudActionRequired::None;
}

void MainMenuScreen::QueueVisitMessages()
{
    MessageManager::Instance()->MarkSpaceAsVisited(MessageManagerSpaceName());
    DailyRewardPopup::Instance()->CreateMessage();
    QueuePromotionMessages();
    UpdateAvailablePopup::CreateMessage();
    m_NewContentPopup->CreateMessage();
    // Either discount pop-up may be unset and is then passed over. The new content pop-up above is
    // used without a test, so it has to be set.
    for (const Ref<DiscountPopup>& popup : {m_HardDiscountPopup, m_ReviveDiscountPopup})
        if (popup)
            popup->CreateMessage();
    NotificationsUpsellPopup::CreateMessage();
    // Reads _returningFromGame, so the flag may be cleared only after this call.
    RequestRunInterstitial();
    _returningFromGame = false;
    NewRecipeAvailable::CreateMessage();
    MarloMatchPopup::CreateMessage();
    MessageManager::Instance()->CreateMessage("HuntStarted");
    CraftingTutorialPopup::CreateMessage();
    UpdateNotificationTiles();
}

void MainMenuScreen::RefreshServerDataWhenStale()
{
    // With the last refresh at 12:00, a showing at 12:14 returns here and one at 12:15 goes on.
    if ((DateTime::Now() - m_TimePassed).TotalMinutes() < kMinutesBetweenRefreshes)
        return;
    // Stamped before the requests go out, so the interval counts from the asking and not from the
    // answer: a request that fails is not repeated before the interval is over.
    m_TimePassed = DateTime::Now();
    GRR2GlobalConfig::Instance()->UpdateFromServer();
    GRR2StaticConfig::Instance()->UpdateStaticConfig();
    GameController::Instance()->UpdateStoreData(false);
}

void MainMenuScreen::OnFrame()
{
    if (!IsScreenActive())
        return;
    // The main content is hidden until the tutorial is complete, so its own active flag serves
    // here as the test for a new player.
    if (m_FacebookLogin)
        m_FacebookLogin->SetActive(!m_MainContent->IsActiveSelf() && GrummFacebookMgr::IsAvailable() &&
                                   !GrummFacebookMgr::Instance()->HasFacebookAccount());
    // It leads only to the sign-in, which needs a social network and a player who is not signed in.
    if (m_CloudButton)
        m_CloudButton->SetActive(GrummFacebookMgr::IsAvailable() && !GrummFacebookMgr::Instance()->IsLoggedIn());
    UpdateNotificationTiles();
    CheckAdvertsNow(Time::Delta());
    // The top screen is asked for again before each step, because the step before may have opened
    // a message over the menu. The later steps then wait for a frame in which the menu is on top
    // again, so that notices do not pile up.
    if (TopScreen() == this)
        NotifyOfServerChange();
    if (TopScreen() == this)
        NotifyOfDamagedSave();
    if (TopScreen() == this)
        User::Instance()->HandleCloudAction();
    // Hiding and showing again makes a full new visit: the messages are queued anew, and the
    // score, balances and tiles are read from the downloaded data. The flag is cleared before the
    // two calls, so one request gives one rebuild.
    if (std::exchange(m_ResetMenu, false)) {
        HideMenu();
        ShowMenu();
    }
    // The press is taken only if the menu is on top; with a pop-up over it, TakeStartPress is not
    // even called.
    if (TopScreen() == this && UI::TakeStartPress())
        Callback_StartGame();
}

void MainMenuScreen::NotifyOfServerChange()
{
    // The order of the two tests matters: the flag is set only when there is a change to tell of.
    // Nothing clears it, so this screen tells of it once.
    if (User::Instance()->ServerTypeHasChanged() && !std::exchange(m_NotifiedServerChange, true))
        Message::Instance()->DisplaySimpleMessage(
            "Server Change", Format(kServerChangeText, TessNetterManager::Instance()->ServerType()));
}

void MainMenuScreen::NotifyOfDamagedSave()
{
    // No value means that there is nothing to tell. Zero means that the damage left no key, and
    // the player reads that the save was lost. Above zero, the text gives the coins, gems and best
    // score that the profile now holds.
    const std::optional<size_t> kept = Prefs::TakeKeysKeptFromDamage();
    if (!kept)
        return;
    const Ref<User> user = User::Instance();
    const std::string text = *kept ? Localise(LocalisationEnum::SaveDamaged_Kept, user->Get(keys::kCoins),
                                              user->Get(keys::kGems), user->BestScore())
                                   : Localise(LocalisationEnum::SaveDamaged_Lost);
    Log::Info("[MainMenu] The save was damaged: " + text);
    Message::Instance()->DisplaySimpleMessage(Localise(LocalisationEnum::SaveDamaged_Title), text);
}

// Only notes the request, and OnFrame does the rebuild once the menu is active. A menu outside the
// stack needs none, as its next ShowMenu reads the new data anyway. The |= keeps an earlier
// request standing.
void MainMenuScreen::OnCloudDataDownloaded()
{
    m_ResetMenu |= IsScreenInStack(this);
}

// An unset tile is passed over. The grid is laid out again only when the visibility really
// changes, so repeated calls with the same value cost next to nothing.
void MainMenuScreen::SetTileVisible(const Ref<SceneObject>& tile, bool visible)
{
    if (!tile || tile->IsActiveSelf() == visible)
        return;
    tile->SetActive(visible);
    m_NotificationGrid->RepositionLater();
}

void MainMenuScreen::ShowBalances() const
{
    UI::Instance()->RefreshCurrency(ScreenName(), "TopRightBar");
}

// The title is written here too, for in the first frame there is no language yet.
void MainMenuScreen::ShowScore()
{
    m_ScoreTitleTextMesh->SetText(Localise("HiScore"));
    m_ScoreTextMesh->SetText(LocaliseNumber(User::Instance()->BestScore()));
    ScoreSign().SetActive(true);
}

void MainMenuScreen::HideScore() const
{
    ScoreSign().SetActive(false);
}

// The sign is found as the parent of the score's text, so the text has to stay directly under the
// object that is to be switched on and off.
SceneObject& MainMenuScreen::ScoreSign() const
{
    return m_ScoreTextMesh->GetTransform().Parent()->GetObject();
}

// Asks for the sales tab and a full page, where StoreCallback leaves the options to the shop.
void MainMenuScreen::OpenShopMain()
{
    ShopMain::Instance()->ShowMenuWithOptions(ShopMain::OpenOptions{.openTab = ETabs::Sales, .isPopup = false});
}

void MainMenuScreen::CraftingCallback()
{
    CraftingPage::Instance()->ShowMenu();
}

void MainMenuScreen::StoreCallback()
{
    ShopMain::Instance()->ShowMenu();
}

// A player who is signed in already has nothing to be invited to.
void MainMenuScreen::ShowFacebookLogin()
{
    if (!GrummFacebookMgr::Instance()->IsLoggedIn())
        FacebookUpsellPopup::Instance()->ShowMenu();
}

void MainMenuScreen::ShowSettingsScreen()
{
    SettingsScreen::Instance()->ShowMenu();
}

void MainMenuScreen::GoalsCallback()
{
    GoalsMenu::Instance()->ShowMenu();
}

void MainMenuScreen::ChangeOutfitCallback()
{
    Character::Instance()->ShowOutfitScreen();
}

void MainMenuScreen::ChangeTrolleyCallback()
{
    Character::Instance()->ShowTrolleyScreen();
}

void MainMenuScreen::BoostsCallback()
{
    Character::Instance()->ShowBoostScreen();
}

void MainMenuScreen::OpenFriendsLeaderboardCallback()
{
    FriendsLeaderboard::Instance()->ShowMenu();
}

// Nothing draws the logo while a run is on.
void MainMenuScreen::ReleaseLogo(const Context&)
{
    if (const Ref<Texture>& logo = m_Logo ? m_Logo->GetTexture() : Ref<Texture>()) {
        // An upload begun by PrepareReturn may still be under way. It is cancelled first, so that
        // no more rows are sent to a texture that is leaving the device.
        Graphics::CancelUpload(logo);
        logo->ReleaseFromDevice();
    }
}

void MainMenuScreen::PrepareReturn() const
{
    // A logo that is still on the device is not uploaded again, and a menu without a logo has
    // nothing to prepare.
    if (const Ref<Texture>& logo = m_Logo ? m_Logo->GetTexture() : Ref<Texture>(); logo && !logo->IsOnDevice())
        Graphics::UploadOverFrames(logo, Atlas::kUploadRowsAFrame);
}

void MainMenuScreen::Callback_StartGame()
{
    InterfaceAtlasPages::Instance()->RunRequested();
    HideMenu();
    // Or else the exit prompt could open now, be buried under the HUD, and spoil the stack of screens for good.
    GameController::SetBackButtonFN({});
    PlayEndlessStartCallback();
}

void MainMenuScreen::PlayEndlessStartCallback()
{
    PlayIntro(m_IntroStartTime);
}

// Starts the intro again without showing the menu. The clean-up of the run before may have put the
// score sign away, so it is brought back first. The cutscene is entered later than from the menu,
// by default at 3 seconds and not at 2.5.
void MainMenuScreen::RestartEndlessStartCallback()
{
    ShowScore();
    PlayIntro(m_IntroReStartTime);
}

// The clean-up of a run that was given up at once may still be pending, and would stop this cutscene.
void MainMenuScreen::PlayIntro(float from)
{
    CancelInvokeQW(this, kIntroCleanupCall);
    Time::SetScale(1);
    CutsceneManager::Instance()->PlayCutscene("GameIntro");
    // Sets the time of the cutscene that was just started, so it has to follow PlayCutscene.
    CutsceneManager::Instance()->SetCutsceneTime(from);
}

void MainMenuScreen::IntroLoad_Callback()
{
    // The cutscene stands still from here until the last line of StartRun. A new way out of that
    // routine must resume it too, or the intro would stay frozen.
    CutsceneManager::Instance()->PauseCutscene();
    StartRoutine(StartRun());
}

// The work is spread over frames, so that the long ones fall where the cutscene stands still.
Routine MainMenuScreen::StartRun()
{
    Routine preparation = GameController::Instance()->PrepareTrackForEndless();
    co_yield preparation;
    co_yield Wait::Frame();
    BeginRun();
    co_yield Wait::Frame();
    World::ReleaseUnusedAssets();
    PickupManager::Instance()->PreparePickups();
    UI::Instance()->PrepareDynamicFont();
    co_yield Wait::Frame();
    co_yield Wait::Frame();
    CutsceneManager::Instance()->ResumeCutscene();
}

void MainMenuScreen::BeginRun()
{
    UI::Instance()->ResetGame();
    // Set as the run begins and not as it ends, so a run given up at once also counts as a return
    // on the next visit.
    _returningFromGame = true;
    GrummController::Instance()->NewGame();
    ChallengeManager::Instance()->ResetSingleRunStats();
    GameController::Instance()->GameIntro();
    if (GameController::Instance()->tutorialComplete())
        MissionManager::Instance()->ToastCurrentProgress();
    MessageManager::Instance()->OnNewRunStarted();
}

void MainMenuScreen::IntroCutsceneEndCallback()
{
    // Endless play starts at once, while the cutscene and the score sign stay for another 1.5
    // seconds before they are cleared away.
    InvokeQW(this, kIntroCleanupCall, kIntroCleanupDelay);
    GameController::Instance()->StartEndless();
}

void MainMenuScreen::IntroCleanup_Invoke()
{
    // Names no cutscene, so a late call would hit whatever is playing by then.
    CutsceneManager::Instance()->StopCutscene();
    ScoreSign().SetActive(false);
}

}  // namespace grumm
