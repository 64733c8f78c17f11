/*
 * Runs the revive offer from its opening to its outcome. ShowMenu prepares the screen, and a frame
 * later ShowMenu_InvokeNextFrame decides which payments to show and starts the countdown that
 * OnFrame drains. Both payments end in ResumeGame, and a countdown that runs out ends in ExitRun.
 * m_saveMeActive is off while a pop-up, the tutorial or an advert holds the player, until
 * ResumeTimer turns it on. Price and revive count carry over between offers, so Reset has to come
 * before each run.
 */
#include "metagame/revive/SaveMeScreen.h"

#include "debugconsole/Starwick.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Grid.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/revive/GemTutorial.h"
#include "metagame/revive/SaveMeTile.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "presentation/music/MusicBehaviour.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/adverts/GrummAdverts.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "store/discounts/DiscountManager.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/UI.h"
#include "ui/widgets/progress/ClippedProgressBar.h"

namespace grumm {

namespace {
constexpr std::string_view kMetric = "Save Me";
constexpr float kMidwaySeconds = 1;  // into the countdown
constexpr float kVideoFadeSeconds = 0.5f;

// A failed video would only bring the offer back.
bool IsVideoAvailable()
{
    return GrummAdverts::IsVideoReady(GrummAdverts::AdSector::SAVE_ME);
}

// True covers the game in white for the advert and false clears it again, which
// WatchVideoSaveMeCallback does first, whatever the result.
void FadeForVideo(bool toWhite)
{
    UI::Instance()->m_MainFade->FadeScreen(toWhite, Color::White(), {}, 0, kVideoFadeSeconds);
}

}  // namespace

DESCRIBE(SaveMeScreen)
{
    FIELD(m_SaveMeGemsPopupNormal);
    FIELD(m_SaveMeGemsPopupSale);
    FIELD(m_SaveMeDuration);
    FIELD(m_SkipIncrement);
    FIELD(m_MorwenLaugh);
    FIELD(m_MorwenLaughDelay);
    FIELD(m_AudioSmoke);
    FIELD(m_AudioSmokeDelay);
    FIELD(m_BottomGrid);
    FIELD(m_SideGrid);
    FIELD(m_GemsButton);
    FIELD(m_WatchVideoButton);
    FIELD(m_GemsSaleTag);
    FIELD(m_ProgressBars);
    FIELD(m_TopTile);
    FIELD(m_BottomTile);
    METHOD(SaveMeSkip);
    METHOD(SaveMeWithGems);
    METHOD(SaveMeWithVideo);
}

void SaveMeScreen::ShowMenu()
{
    Super::ShowMenu();
    MusicBehaviour::Instance()->PauseMusic(true);
    LogVideoAvailability();
    m_WatchedSaveMeVideoMax = GRR2GlobalConfig::Instance()->MaxSaveMeVideos();
    m_GemsButton->SetActive(false);
    m_WatchVideoButton->SetActive(false);
    m_MorwenLaugh.PlayClipTimed(m_MorwenLaughDelay);
    m_AudioSmoke.PlayClipTimed(m_AudioSmokeDelay);
    m_ShownMidwayPopup = false;
    // Has to run before the next frame's step, since CanReviveWithGems goes through the pop-up
    // chosen here.
    ChooseGemsPopup();
}

void SaveMeScreen::LogVideoAvailability()
{
    // The flag is set only when something is logged, so there is one entry between two calls of
    // Reset, however often the offer returns.
    if (!HasVideoAllowance() || m_loggedAvailabilityMetric)
        return;
    MetricsManager::LogEventWithParameters(kMetric, {{"Video Available", ToText(IsVideoAvailable())}});
    m_loggedAvailabilityMetric = true;
}

void SaveMeScreen::ChooseGemsPopup()
{
    const Ref<DiscountManager> discounts = DiscountManager::Instance();
    // Kept for the whole offer, so that the tag, the test of what the player can pay and the
    // pop-up work with the same sale. Without a discount manager there is none.
    m_SaveMeSale = discounts ? discounts->GetFirstActiveSale<ReviveSale>() : nullptr;
    m_SelectedSaveMeGemsPopup = m_SaveMeSale ? m_SaveMeGemsPopupSale : m_SaveMeGemsPopupNormal;
    m_GemsSaleTag->SetActive(m_SaveMeSale && !GemTutorial::ShouldShowGemTutorial() && IsShortOfGems());
}

bool SaveMeScreen::IsShortOfGems() const
{
    // The exact price is enough: 4 gems against a cost of 4 is not short.
    return User::Instance()->Get(keys::kGems) < SaveMeCost;
}

// Gems are offered only where they can pay: those held, the gem tutorial's gift to come, or a pack that the coins buy.
bool SaveMeScreen::CanReviveWithGems() const
{
    return !IsShortOfGems() || GemTutorial::ShouldShowGemTutorial() ||
           m_SelectedSaveMeGemsPopup->CanBuyGemsFor(SaveMeCost, m_SaveMeSale);
}

void SaveMeScreen::ShowMenu_InvokeNextFrame()
{
    const bool gems = CanReviveWithGems();
    const bool video = HasVideoAllowance() && IsVideoAvailable();
    // With nothing that the player could take, the offer would only hold up the end of the run.
    if (!gems && !video) {
        ExitRun();
        return;
    }
    Offer(m_GemsButton, m_GemsButtonParent, gems);
    Offer(m_WatchVideoButton, m_WatchVideoButtonParent, video);
    GetTransform().FindDescendant("SaveMe Gems Cost")->GetComponent<Label>()->SetText(LocaliseNumber(SaveMeCost));
    m_BottomGrid->Reposition();

    m_TopTile->GetObject().SetActive(false);
    m_BottomTile->GetObject().SetActive(false);
    m_SideGrid->Reposition();
    FillBars(1);
    ResumeTimer();
}

// A button that is not offered leaves the grid, which then closes the gap.
void SaveMeScreen::Offer(const Ref<SceneObject>& button, Ref<Transform>& parent, bool offered)
{
    Transform& place = button->GetTransform();
    // A withdrawn button has no parent, so the last one is remembered here for when it is offered
    // again.
    if (place.Parent())
        parent = place.Parent();
    place.SetParent(offered ? parent : nullptr, Keep::LocalPose);
    button->SetActive(offered);
}

void SaveMeScreen::HideMenu()
{
    m_saveMeActive = false;
    m_MorwenLaugh.Stop();
    m_AudioSmoke.Stop();
    Super::HideMenu();
    // ShowMenu does not set the timer: the next offer gets its full duration from here.
    ResetTime();
}

void SaveMeScreen::ResetTime()
{
    FillBars(1);
    m_saveMeTimer = m_SaveMeDuration;
}

void SaveMeScreen::Reset()
{
    m_WatchedSaveMeVideo = 0;
    m_loggedAvailabilityMetric = false;
    // The 2 in the header lasts only until the first call of this.
    SaveMeCost = 1;
}

void SaveMeScreen::FillBars(float fraction)
{
    for (const Ref<ClippedProgressBar>& bar : m_ProgressBars)
        bar->SetValue(fraction);
}

void SaveMeScreen::OnFrame()
{
    if (!IsScreenActive() || !m_saveMeActive)
        return;
    m_saveMeTimer -= Time::UnscaledDelta();
    // The midway step goes first, so the frame that takes it never ends the run, even if skips
    // have emptied the timer. Out of 4 seconds it is due at 3 or less, which a single skip of 1
    // second reaches.
    if (!m_ShownMidwayPopup && m_saveMeTimer <= m_SaveMeDuration - kMidwaySeconds)
        ShowMidwayPopup();
    else if (m_saveMeTimer <= 0 && !IsPaymentPressed())
        ExitRun();
    // Skips, a long frame or a held payment button can take the timer below zero, while the bars
    // need a fraction from 0 to 1: 3 seconds of 4 give 0.75.
    m_saveMeTimer = std::max(m_saveMeTimer, 0.0f);
    FillBars(m_saveMeTimer / m_SaveMeDuration);
}

// A click counts on its release, so a press that the player saw land on a payment, squashing its button, must not be
// undone by the countdown running out before the finger lifts: the end waits for the release, or for the finger to
// stray off the button.
bool SaveMeScreen::IsPaymentPressed() const
{
    for (const Ref<SceneObject>& payment : {m_GemsButton, m_WatchVideoButton}) {
        const Ref<Button> button = payment->IsActiveInHierarchy() ? payment->GetComponent<Button>() : nullptr;
        if (button && button->GetState() == Button::State::Pressed)
            return true;
    }
    return false;
}

void SaveMeScreen::ShowMidwayPopup()
{
    m_ShownMidwayPopup = true;
    if (GemTutorial::ShouldShowGemTutorial()) {
        GemTutorial::Instance()->ShowMenu();
        m_saveMeActive = false;
    } else if (m_SaveMeSale && m_SaveMeSale->ParentPromotion && IsShortOfGems() && CanReviveWithGems() &&
               !SaveMeGemsPopup::HasShownForSale(m_SaveMeSale->ParentPromotion->Name())) {
        // The condition includes being short of gems because this call would otherwise spend them
        // unasked; as it is, it opens the sale pop-up.
        SaveMeWithGems();
    }
}

void SaveMeScreen::SaveMeWithGems()
{
    // The second tap of a double tap finds the offer gone.
    if (!IsScreenActive())
        return;
    m_saveMeActive = false;
    // A negative result means that the gems did not cover the price. The pop-up answers through
    // OnPurchased, which comes back here to pay, or OnCancelled, which lets the countdown go on.
    if (User::Instance()->Decrement(keys::kGems, SaveMeCost) < 0) {
        m_SelectedSaveMeGemsPopup->ShowMenu(SaveMeCost, this, {this, &SaveMeScreen::StoreReturnCallback}, m_SaveMeSale);
        return;
    }
    Starwick::Log("SaveMeWithGems");
    ++m_WatchedSaveMeVideo;
    ResumeGame();
    // The analytics take the price of the next revive, not of this one.
    MetricsManager::LogEventWithParameters(kMetric, {{"Gems Cost", ToText(SaveMeCost)}, {"Gems Count", "1"}});
}

void SaveMeScreen::StoreReturnCallback()
{
    // The pop-up left time stopped when it gave way to the shop. The payment is then tried again,
    // and with too few gems the pop-up opens once more.
    Time::SetScale(1);
    SaveMeWithGems();
}

void SaveMeScreen::SaveMeWithVideo()
{
    if (!IsScreenActive() || !HasVideoAllowance())
        return;
    HideMenu();
    CutsceneManager::Instance()->PauseCutscene();
    // Counted before the result is known, so an advert that is not completed uses up the allowance
    // too.
    ++m_WatchedSaveMeVideo;
    FadeForVideo(true);
    GrummAdverts::Instance()->DisplayAdvert(
        GrummAdverts::AdSector::SAVE_ME, [self = Ref(this)](AdvertDisplayResult result) {
            if (self)
                self->WatchVideoSaveMeCallback(result == AdvertDisplayResult::Complete);
        });
}

void SaveMeScreen::WatchVideoSaveMeCallback(bool completed)
{
    FadeForVideo(false);
    if (completed) {
        MetricsManager::LogEventWithParameters(kMetric, {{"Video", "1"}});
        *GrummAdverts::SaveMeWatched = true;
        ResumeGame();
    } else {
        CutsceneManager::Instance()->ResumeCutscene();
        // HideMenu has refilled the timer, and the payments are judged afresh: if the allowance is
        // now spent and gems cannot pay, the next frame ends the run.
        ShowMenu();
        ResumeTimer();
    }
}

void SaveMeScreen::ResumeGame()
{
    // For a video the screen was hidden before the advert; for gems it is still up.
    if (IsScreenActive())
        HideMenu();
    CutsceneManager::Instance()->StopCutscene();
    if (GameController::Instance()->state() == GameController::State::Boss)
        GrummController::Instance()->SaveMeBossResumeGame();
    else
        GrummController::Instance()->SaveMeResumeGame();
    MusicBehaviour::Instance()->PauseMusic(false);
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_triggerRevivals);
    // A video revive raises the price as well: the first four revives stand at 1, 2, 4 and 8 gems.
    SaveMeCost *= 2;
}

void SaveMeScreen::ExitRun()
{
    // Hiding also stops the countdown, so OnFrame cannot end the run a second time.
    HideMenu();
    GrummController::Instance()->RunEnd();
    GameController::Instance()->RunEnd();
    UI::Instance()->SetupEndGameFlow();
}

}  // namespace grumm
