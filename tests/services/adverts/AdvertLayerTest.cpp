/*
 * Checks that an advert gives one result, that the sound comes back after a video, and that
 * cooldowns and daily counts are kept. DisplayAdvert asks for an advert for one sector of the
 * game. The test then plays the provider, calling the mediation's listener with completion and
 * hide notices, and Recorder collects the results the game is given. Every test begins with
 * BootWithAdverts. Frames pass only when a test runs them, which allows notices to be placed in an
 * exact order.
 */
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "kits/widgets/display/Label.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/results/ScoreEndFlow.h"
#include "services/adverts/AdvertsTest.h"
#include "services/localisation/LocalisationManager.h"
#include "store/shop/ShopMain.h"
#include "store/shop/StoreItemTile.h"
#include "ui/framework/UIScreen.h"
#include "ui/screens/MainMenuScreen.h"

namespace grumm {
namespace {

using Result = AdvertDisplayResult;

TEST_F(AdvertsTest, ARewardedVideoWatchedToTheEndPaysAndGivesTheSoundBack)
{
    BootWithAdverts();
    // Not the full volume, so a layer that simply set the sound back to 1 would fail.
    AudioListener::SetVolume(0.8f);
    Adverts().DisplayAdvert(Sector::SAVE_ME, Recorder());
    ASSERT_EQ(mediation->shown, std::vector{Placement::Rewarded});
    EXPECT_TRUE(Adverts().isTakeoverAdActive());
    EXPECT_EQ(AudioListener::Volume(), 0);
    EXPECT_EQ(Profile().GetInt("QuillAds_Impressions_SaveMe"), 1);

    // A fetch of the other placement finding nothing says nothing of the video on screen.
    mediation->listener->OnAdUnavailable(Placement::Interstitial, "");
    EXPECT_TRUE(results.empty());
    mediation->listener->OnAdCompletion("", true);
    // The hide notice follows the completion and must not add a second result.
    mediation->listener->OnAdHide(Placement::Rewarded, "");
    EXPECT_EQ(results, std::vector{Result::Complete});
    EXPECT_FALSE(Adverts().isTakeoverAdActive());
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.8f);
    EXPECT_GT(Profile().GetLong("QuillAds_Cooldown_SaveMe"), 0);
}

TEST_F(AdvertsTest, AVideoClosedEarlyOrNotLoadedPaysNothingAndLeavesTheSoundOn)
{
    BootWithAdverts();
    AudioListener::SetVolume(1);
    Adverts().DisplayAdvert(Sector::MENU_OFFERS, Recorder());
    // The false says that the video was not watched to its end.
    mediation->listener->OnAdCompletion("", false);
    // Left before its end: skipped, so that the player can be told the truth.
    EXPECT_EQ(results, std::vector{Result::Skipped});
    EXPECT_EQ(AudioListener::Volume(), 1);

    // Nothing loaded: failed at once, with no impression, and a fetch follows ten seconds later.
    mediation->requested.clear();
    Adverts().DisplayAdvert(Sector::MENU_OFFERS, Recorder());
    EXPECT_EQ(results.back(), Result::Failed);
    // Still the 1 of the video that was skipped: a request that shows nothing is no impression.
    EXPECT_EQ(Profile().GetInt("QuillAds_Impressions_MenuRewards"), 1);
    EXPECT_EQ(AudioListener::Volume(), 1);
    EXPECT_THAT(WorldTest::TakeErrors(), testing::Contains("[Advert]" + std::string(GrummAdverts::kNoStoredVolume)));
    EXPECT_FALSE(Adverts().isTakeoverAdActive());
    EXPECT_TRUE(Plugin().IsFetchScheduled());
    // Just past the ten seconds, so the scheduled fetch has been made.
    RunSeconds(10.5f);
    EXPECT_EQ(mediation->requested, (std::vector{Placement::Interstitial, Placement::Rewarded}));
}

// Wherever a video is offered for a reward, the player is told why it paid nothing.
TEST_F(AdvertsTest, EveryVideoOfferTellsAVideoLeftEarlyFromNoneToWatch)
{
    BootWithAdverts();
    ShopMain::Instance()->ShowMenuWithOptions(ShopMain::OpenOptions{.openTab = ETabs::Sales});
    RunFrames(2);
    // The tile has to exist before its offer can be called, which is why the shop is opened on its
    // sales tab first.
    const Ref<Transform> tile = ShopMain::Instance()->GetTransform().FindDescendant("BoostIAP_4001");
    ASSERT_TRUE(tile);
    const std::vector<std::pair<std::string_view, std::function<void()>>> offers = {
        {"menu", [] { MainMenuScreen::Instance()->ShowVideoAd(); }},
        {"score", [] { ScoreEndFlow::Instance()->DoubleNowPressed(); }},
        {"box", [] { MysteryBoxRewardsPage::Instance()->DoubleNowPressed(); }},
        {"tile", [&] { tile->GetComponent<StoreItemTile>()->ShowVideoAd(); }},
    };
    const auto told = [] { return std::string(UIScreen::GetLabel("ManagedLabel MessageMessage")->Text()); };
    for (const auto& [offer, show] : offers) {
        // Set again for each offer, because the failing half of the round before left nothing
        // loaded.
        mediation->loaded = {true, true};
        show();
        mediation->listener->OnAdCompletion("", false);
        EXPECT_EQ(told(), Localise("AdvertUnfinished")) << offer;

        mediation->loaded = {false, false};
        show();
        EXPECT_EQ(told(), Localise("NoAd")) << offer;
        // Clears the errors of the failed request, so that they are not carried into the next
        // offer.
        WorldTest::TakeErrors();
    }
}

TEST_F(AdvertsTest, InterstitialsShareACooldownAndLeaveTheVolumeAlone)
{
    BootWithAdverts();
    AudioListener::SetVolume(1);
    Adverts().DisplayAdvert(Sector::BOOT_INTERSTITIAL, Recorder());
    EXPECT_EQ(AudioListener::Volume(), 1);
    mediation->listener->OnAdHide(Placement::Interstitial, "");
    // An interstitial has no completion notice here: being hidden is enough to count as complete.
    EXPECT_EQ(results, std::vector{Result::Complete});
    EXPECT_FALSE(Adverts().isTakeoverAdActive());

    // With both kinds loaded, only the cooldown can be what holds back the next interstitial.
    mediation->loaded = {true, true};
    RunSeconds(10);
    Adverts().DisplayAdvert(Sector::SUBMENU_INTERSTITIAL, Recorder());
    // A request held back by the cooldown gives no result at all, not even a failure. The rewarded
    // video after it is not held back.
    EXPECT_EQ(results.size(), 1u);
    Adverts().DisplayAdvert(Sector::SAVE_ME, Recorder());
    EXPECT_EQ(mediation->shown, (std::vector{Placement::Interstitial, Placement::Rewarded}));
}

TEST_F(AdvertsTest, AnInterstitialAskedForDuringAVideoDoesNotKeepTheGameMuted)
{
    BootWithAdverts();
    AudioListener::SetVolume(1);
    // The callback asks for the next advert while the completion of the first is still being
    // handled.
    Adverts().DisplayAdvert(Sector::SAVE_ME, [&](Result result) {
        results.push_back(result);
        Adverts().DisplayAdvert(Sector::INTERSTITIAL);
    });
    mediation->listener->OnAdCompletion("", true);
    // The sound must be back already, with the interstitial still on screen.
    EXPECT_EQ(AudioListener::Volume(), 1);
    mediation->listener->OnAdHide(Placement::Interstitial, "");
    EXPECT_EQ(AudioListener::Volume(), 1);
    EXPECT_FALSE(Adverts().isTakeoverAdActive());
}

TEST_F(AdvertsTest, AVideoShownOverAnotherStillGivesTheSoundBack)
{
    BootWithAdverts();
    AudioListener::SetVolume(0.8f);
    Adverts().DisplayAdvert(Sector::SAVE_ME, Recorder());
    // Loaded again so that a second video can open before the first has ended.
    mediation->loaded = {true, true};
    Adverts().DisplayAdvert(Sector::MENU_OFFERS, Recorder());
    ASSERT_EQ(mediation->shown, (std::vector{Placement::Rewarded, Placement::Rewarded}));
    mediation->listener->OnAdCompletion("", true);
    EXPECT_EQ(results, std::vector{Result::Complete});
    // The second video opened with the sound already at 0. Had that been stored as the volume to
    // return to, the game would stay silent, so the 0.8 from before the first must be kept.
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.8f);
}

TEST_F(AdvertsTest, ARunPausedDuringAnAdvertOffersToResumeWhenTheAdvertEnds)
{
    BootWithAdverts();
    RunSeconds(1);
    Strike(Key::Enter);
    Await(State::Endless);
    RunSeconds(3);
    Adverts().DisplayAdvert(Sector::INTERSTITIAL);
    // Losing and regaining the focus is what the game sees when an advert comes in front of it.
    host.SetFocus(*world, false);
    host.SetFocus(*world, true);
    RunFrames(2);
    // The run is frozen at once, but the pause menu has to wait for the advert to end.
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_NE(UIScreen::TopScreen()->ScreenName(), "PauseInternal");  // the advert is still on screen

    mediation->listener->OnAdHide(Placement::Interstitial, "");
    RunFrames(2);
    EXPECT_EQ(UIScreen::TopScreen()->ScreenName(), "PauseInternal");

    // Later losses of focus are passed on as well, so they too end at the pause menu, not frozen.
    UIScreen::TopScreen()->BackButton();
    // Gives the run time to get going again, so that the next loss of focus meets a game in
    // motion.
    RunSeconds(2);
    EXPECT_EQ(Time::Scale(), 1);
    host.SetFocus(*world, false);
    host.SetFocus(*world, true);
    RunFrames(2);
    EXPECT_EQ(UIScreen::TopScreen()->ScreenName(), "PauseInternal");
}

TEST_F(AdvertsTest, AnAdvertThatNeverReportsIsFailedThreeFramesAfterTheReturn)
{
    BootWithAdverts();
    Adverts().DisplayAdvert(Sector::SAVE_ME, Recorder());
    // The return from the advert itself does not fetch the list again, and waits for the provider.
    Manager().handleActiveStateChange(false);
    RunFrames(2);
    EXPECT_TRUE(results.empty());
    // Two frames were too few and four are past the three allowed, so the advert has now been
    // given up as failed.
    RunFrames(2);
    EXPECT_EQ(results, std::vector{Result::Failed});
    EXPECT_FALSE(Adverts().isTakeoverAdActive());
    // Its own late notice changes nothing: an advert has one result.
    mediation->listener->OnAdCompletion("", true);
    EXPECT_EQ(results, std::vector{Result::Failed});
}

TEST_F(AdvertsTest, VideosAreCountedByLocalDay)
{
    BootWithAdverts();
    EXPECT_EQ(Adverts().GetVideosViewedToday(), 0);
    Adverts().CountDailyVideoView();
    EXPECT_EQ(Adverts().GetVideosViewedToday(), 1);
    // A whole day, so the date changes whatever the hour the clock stood at.
    host.clock.ShiftDate(TimeSpan::FromHours(24));
    EXPECT_EQ(Adverts().GetVideosViewedToday(), 0);
}

}  // namespace
}  // namespace grumm
