/*
 * Offers a video for a reward on the menu, and an interstitial after a run. Each showing of the
 * menu, the timer in CheckAdvertsNow and the end of a video lead to UpdateAdvertAvailable, which
 * decides whether the button stands. A press goes through ShowVideoAd to ShowVideoAdCallback,
 * which pays for a completed video only. Both offers need _returningFromGame, which BeginRun sets.
 */
#include "kits/widgets/layout/Grid.h"
#include "metagame/boxes/MysteryBoxManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/adverts/GrummAdverts.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/Message.h"

namespace grumm {

namespace {

// Also false when there is no adverts object at all.
bool IsAvailable(GrummAdverts::AdSector sector)
{
    const Ref<GrummAdverts> adverts = GrummAdverts::Instance();
    return adverts && adverts->IsAdSectorAvailable(sector);
}

// The free video is offered only when there is one to watch, so that it never ends in an apology.
bool IsReady(GrummAdverts::AdSector sector)
{
    return GrummAdverts::IsVideoReady(sector);
}

}  // namespace

void MainMenuScreen::CheckAdvertsNow(float frameSeconds)
{
    m_AdCheckTimer -= frameSeconds;
    // Time runs only in frames in which the menu is active. The overshoot is dropped: a timer at
    // -0.01 goes back to 60, not to 59.99.
    if (m_AdCheckTimer > 0)
        return;
    UpdateAdvertAvailable();
    m_AdCheckTimer = kSecondsBetweenAdvertChecks;
}

void MainMenuScreen::UpdateAdvertAvailable()
{
    adAvailable = IsReady(GrummAdverts::AdSector::MENU_OFFERS) &&
                  MysteryBoxManager::Instance()->CanDisplayMysteryBoxReward() && _returningFromGame;
    if (m_watchVideo)
        m_watchVideo->SetActive(adAvailable);
    m_RightGrid->RepositionLater();
    SetVideoReward();
}

void MainMenuScreen::SetVideoReward()
{
    // True stands for gems and false for a mystery box, so just one of the two icons is on.
    const bool gems = MysteryBoxManager::Instance()->FreeRewardType();
    if (m_watchVideoIconGems)
        m_watchVideoIconGems->SetActive(gems);
    if (m_watchVideoIconMysteryBox)
        m_watchVideoIconMysteryBox->SetActive(!gems);
}

// The button can stay up to a minute after the advert has gone: a press then says so, rather than doing nothing.
void MainMenuScreen::ShowVideoAd()
{
    if (!IsAvailable(GrummAdverts::AdSector::MENU_OFFERS)) {
        ShowVideoAdCallback(AdvertDisplayResult::NotReady);
        return;
    }
    GrummAdverts::Instance()->DisplayAdvert(GrummAdverts::AdSector::MENU_OFFERS,
                                            Callback<AdvertDisplayResult>(this, &MainMenuScreen::ShowVideoAdCallback));
}

void MainMenuScreen::ShowVideoAdCallback(AdvertDisplayResult result)
{
    if (result == AdvertDisplayResult::Complete) {
        MysteryBoxManager::Instance()->RewardDailyVideoAd();
        const int count = User::Instance()->Get(keys::kLastGemVideoCount);
        MetricsManager::LogEventWithParameters("DailyVideoAd", {{"Count", ToText(count)}});
    } else {
        GrummAdverts::TellOfUnpaidVideo(result);
    }
    // Done after any result, since the video or the reward may be used up now.
    UpdateAdvertAvailable();
}

// A set SaveMeWatched spares the player this interstitial. It is cleared whether or not an advert
// was asked for, so it counts for one visit only.
void MainMenuScreen::RequestRunInterstitial()
{
    if (_returningFromGame && !*GrummAdverts::SaveMeWatched && IsAvailable(GrummAdverts::AdSector::INTERSTITIAL) &&
        GRR2GlobalConfig::Instance()->InterstitialsEnabled())
        GrummAdverts::Instance()->DisplayAdvert(GrummAdverts::AdSector::INTERSTITIAL);
    *GrummAdverts::SaveMeWatched = false;
}

}  // namespace grumm
