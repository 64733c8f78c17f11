/*
 * Follows the main menu's interstitial message from being ready to being shown, and counts the
 * visits made to the sub-menu message space. Each test starts with BootWithAdverts, which leaves
 * both placements loaded, so readiness here turns on visits and finished runs and not on a lack of
 * adverts.
 */
#include "services/adverts/AdvertsTest.h"
#include "services/adverts/InterstitalMessage.h"
#include "services/messages/MessageManager.h"
#include "services/messages/MessageRules.h"
#include "ui/screens/MainMenuScreen.h"

namespace grumm {
namespace {

using MessageScreens::MessageManager;

TEST_F(AdvertsTest, TheMenusInterstitialIsTheBootOneAtFirstAndAfterwardsWaitsForARunToEnd)
{
    BootWithAdverts();
    auto& message = *World::FindComponent<MainMenuInterstitialMessage>(Inactive::Include);
    EXPECT_EQ(message.GetAdSector(), Sector::BOOT_INTERSTITIAL);
    EXPECT_TRUE(message.ReadyToDisplayMessage());

    MessageManager::Instance()->MarkSpaceAsVisited("MainMenu");
    EXPECT_EQ(message.GetAdSector(), Sector::LIFELOST_INTERSTITIAL);
    EXPECT_FALSE(message.ReadyToDisplayMessage());
    // Raised by hand, this stands for a run that ended and returned to the menu. It leaves a
    // pending mark that makes the message ready, and OnMessageManagerWillShow uses the mark up, so
    // one run allows one showing.
    Game().OnDidExitState.Raise(State::Result, State::MainMenu);
    EXPECT_TRUE(message.IsLifeLostPending());
    EXPECT_TRUE(message.ReadyToDisplayMessage());
    message.OnMessageManagerWillShow();
    EXPECT_FALSE(message.ReadyToDisplayMessage());
}

TEST_F(AdvertsTest, ShowingTheMessageAsksForAnInterstitialAndClosesAtOnce)
{
    BootWithAdverts();
    auto& message = *World::FindComponent<MainMenuInterstitialMessage>(Inactive::Include);
    message.ShowMenu();
    EXPECT_FALSE(message.IsScreenActive());
    EXPECT_EQ(mediation->shown, std::vector{Placement::Interstitial});
    EXPECT_TRUE(Adverts().IsInterstitialOnCooldown());
}

TEST_F(AdvertsTest, OpeningASubMenuCountsAVisitOfItsSpace)
{
    BootWithAdverts();
    const auto visits = [] { return MessageManager::Instance()->FindMsgSpace("SubMenuInterstitials")->VisitCount(); };
    const int before = visits();
    MainMenuScreen::Instance()->OpenShopMain();
    RunFrames(3);
    EXPECT_EQ(visits(), before + 1);
    RunSeconds(2);
    // Going back must not count as another visit: the total stays at before + 1.
    UIScreen::TopScreen()->BackButton();
    RunFrames(3);
    EXPECT_EQ(visits(), before + 1);
}

}  // namespace
}  // namespace grumm
