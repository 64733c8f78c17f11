/*
 * Checks the stack that UIScreen keeps of the screens shown: what goes on it, what the back key
 * returns to, and when a screen is shown anew instead of merely being uncovered. Three screens
 * note the calls they receive, two of them ordinary and one a pop-up. Tests show and hide them by
 * taps, by the back key or directly, and then compare the notes, the top screen and what is
 * visible. The singleton variants of screens and panels are covered at the end.
 */
#include "ui/InterfaceTest.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {
namespace {

using testing::ElementsAre;

// Stands on its panel, and notes what it is told.
class NotingScreen : public UIScreen {
    TYPE(NotingScreen, UIScreen);

public:
    std::string_view ScreenName() const override { return Name(); }
    void ShowMenu() override
    {
        // Noted ahead of the base call, so that whatever the base call sets off is noted after it.
        notes.push_back("shown");
        Super::ShowMenu();
        if (givesWayTo)
            std::exchange(givesWayTo, nullptr)->ShowMenu();
    }
    void ViewChange(bool isInView) override { notes.push_back(isInView ? "uncovered" : "covered"); }

    std::vector<std::string> notes;
    int builds = 0;
    Ref<UIScreen> givesWayTo;

private:
    // Counts the building that the base class puts off to the next frame, which makes a cancelled
    // one visible as a missing count.
    void ShowMenu_InvokeNextFrame() override { ++builds; }
};

class OnlyScreen : public UISingletonScreen<OnlyScreen> {
    TYPE(OnlyScreen, UISingletonScreen<OnlyScreen>);
};

class OnlyPanel : public SingletonUIPanel<OnlyPanel> {
    TYPE(OnlyPanel, SingletonUIPanel<OnlyPanel>);
};

DESCRIBE(NotingScreen) {}
DESCRIBE(OnlyScreen) {}
DESCRIBE(OnlyPanel) {}

class ScreenStackTest : public InterfaceTest {
protected:
    ScreenStackTest()
    {
        // The buttons all lie in the middle, so a tap at (0, 0) reaches the button of whichever
        // screen is in front. The pop-up's depth of 5 puts its button above that of the shop,
        // which stays visible beneath it.
        Build(R"(
Home:
  components: {Panel: {}, NotingScreen: {}}
  children:
    ToShop: {components: {Solid: {m_Size: 100}, Button: {m_OnClick: {call: ShowMenu, on: Shop}}}}
Shop:
  components: {Panel: {}, NotingScreen: {}}
  children:
    ToOffer: {components: {Solid: {m_Size: 100}, Button: {m_OnClick: {call: ShowMenu, on: Offer}}}}
Offer:
  components: {Panel: {m_Depth: 5}, NotingScreen: {m_Popup: true}}
  children:
    Close: {components: {Solid: {m_Size: 100}, Button: {m_OnClick: HideMenu}}}
OnlyPanel: {components: {Panel: {}, OnlyPanel: {}, OnlyScreen: {}}})");
        home = Get<NotingScreen>("Home");
        shop = Get<NotingScreen>("Shop");
        offer = Get<NotingScreen>("Offer");
    }

    Ref<NotingScreen> home, shop, offer;
};

TEST_F(ScreenStackTest, TapsLeadInAndTheBackKeyLeadsOut)
{
    home->ShowMenu();
    Tap({0, 0});
    EXPECT_TRUE(IsShown("Shop") && !IsShown("Home"));
    Tap({0, 0});
    EXPECT_TRUE(IsShown("Offer") && IsShown("Shop"));
    Tap({0, 0});
    EXPECT_FALSE(IsShown("Offer"));
    EXPECT_THAT(shop->notes, ElementsAre("shown", "covered", "uncovered"));

    PressBack();
    EXPECT_TRUE(IsShown("Home") && !IsShown("Shop"));
    // An ordinary screen replaces the one before it, so home hears nothing when it leaves and is
    // shown anew on the way back. Under the pop-up the shop was only covered and uncovered.
    EXPECT_THAT(home->notes, ElementsAre("shown", "shown"));
    PressBack();
    EXPECT_FALSE(UIScreen::TopScreen());
}

TEST_F(ScreenStackTest, HidingAStackedScreenTakesItOutButACurrentOneInTheStackStays)
{
    home->ShowMenu();
    shop->ShowMenu();
    home->HideMenu();
    EXPECT_FALSE(UIScreen::IsScreenInStack(home));
    EXPECT_EQ(UIScreen::TopScreen(), shop);

    // The shop is still in the stack from the first round when it becomes the current screen
    // again. Hiding it then leaves it as the top screen, with nothing visible.
    home->ShowMenu();
    shop->ShowMenu();
    shop->HideMenu();
    EXPECT_EQ(UIScreen::TopScreen(), shop);
    EXPECT_FALSE(IsShown("Shop") || IsShown("Home"));

    UIScreen::ClearStack();
    EXPECT_FALSE(UIScreen::TopScreen() || UIScreen::StackPop());
}

TEST_F(ScreenStackTest, QueuedPagesComeInReverseUnlessTheTopOneIsClosed)
{
    // The screen pushed last comes first, so back from the shop leads to home. Closing home does
    // not bring up the offer, which stays in the stack until it is popped.
    UIScreen::PushWithoutShowing(offer);
    UIScreen::PushWithoutShowing(home);
    shop->ShowMenu();
    PressBack();
    EXPECT_TRUE(home->IsScreenActive());
    home->CloseMenu();
    EXPECT_FALSE(UIScreen::TopScreen() || IsShown("Offer"));
    EXPECT_EQ(UIScreen::StackPop(), offer);
}

// As when a screen's own delayed leave lands while a pop-up covers it: what the pop-up then uncovers has to be shown.
TEST_F(ScreenStackTest, APopUpShowsAgainAnUncoveredScreenThatWasHiddenMeanwhile)
{
    home->ShowMenu();
    shop->ShowMenu();
    offer->ShowMenu();
    // The shop leaves the stack while the pop-up still covers it, so home is what the pop-up
    // uncovers. Home was hidden by then, and needs a full showing instead of a mere uncovering.
    shop->HideMenu();
    offer->HideMenu();
    EXPECT_EQ(UIScreen::TopScreen(), home);
    EXPECT_TRUE(IsShown("Home") && home->IsScreenActive());
    EXPECT_THAT(home->notes, ElementsAre("shown", "shown"));

    // Now home is really visible under the pop-up, so this round gives it covered and uncovered
    // but no further showing.
    offer->ShowMenu();
    offer->HideMenu();
    EXPECT_THAT(home->notes, ElementsAre("shown", "shown", "covered", "uncovered"));
}

TEST_F(ScreenStackTest, HidingCancelsOnlyTheHiddenScreensBuilding)
{
    home->ShowMenu();
    offer->ShowMenu();
    // Both screens have a build waiting for the next frame at this point. Hiding the pop-up may
    // drop its own but not the one that home is waiting for.
    offer->HideMenu();
    RunFrames(3);
    EXPECT_EQ(home->builds, 1);
    EXPECT_EQ(offer->builds, 0);
}

TEST_F(ScreenStackTest, TheBackKeyGoesToAPopUpThatTheUncoveredScreenOpens)
{
    home->ShowMenu();
    shop->ShowMenu();
    // Going back to home opens the offer from within home's ShowMenu. The next back press has to
    // find the offer on top, or it would leave home instead.
    home->givesWayTo = offer;
    PressBack();
    ASSERT_TRUE(IsShown("Offer"));
    PressBack();
    EXPECT_TRUE(IsShown("Home") && !IsShown("Offer"));
}

TEST_F(ScreenStackTest, SingletonsAreFoundWhileHiddenAndASecondOneIsOnlyWarnedAbout)
{
    // The panel is still hidden here, so the lookup cannot depend on the object having been
    // active.
    EXPECT_EQ(OnlyScreen::Instance(), Get<OnlyScreen>("OnlyPanel"));
    OnlyPanel::Instance()->Show();
    EXPECT_TRUE(IsShown("OnlyPanel"));

    // The second instance is left alive and does not take the first one's place. The log entry is
    // the one sign of the clash.
    const Ref<OnlyScreen> second = SpawnWith<OnlyScreen>();
    RunFrames();
    EXPECT_TRUE(second && OnlyScreen::Instance() != second);
    EXPECT_TRUE(Logged("[Singleton]OnlyScreen.Awake DEFINED"));
}

}  // namespace
}  // namespace grumm
