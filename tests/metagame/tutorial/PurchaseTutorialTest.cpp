/*
 * Walks through guided tours that dim the screen and lift a copy of one widget above it. Tests
 * build a tour in code, report the active panel and let a few frames pass while the step sets up;
 * NextStep or a purchase then moves it on. The current tour and step are also stored in the
 * profile, and a finished tour switches the tutorial object off. Tests that plant saved progress
 * do so before Boot.
 */
#include "metagame/tutorial/PurchaseTutorial.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Panel.h"
#include "profile/settings/SettingKeys.h"
#include "support/GameTest.h"
#include "ui/framework/UIBase.h"

namespace grumm {
namespace {

class PurchaseTutorials : public GameTest {
protected:
    // Stops short of Boot so that a test can still plant saved tour progress.
    void SetUp() override
    {
        GameTest::SetUp();
        Launch();
        Profile().SetSettingCloud("TutorialComplete", true);
    }

    static PurchaseTutorial& Tour() { return *PurchaseTutorial::Instance(); }
    static Ref<Panel> PanelOf(std::string_view name) { return UIBase::Instance()->GetPanel(name); }

    // Two steps on the main menu: the shop button, then the goals button.
    static void AuthorTour(TutorialStep::ETapLocation at = TutorialStep::ETapLocation::Above)
    {
        Tutorial tour;
        for (std::string_view name : {"ShopButton", "Goals"}) {
            TutorialStep step;
            step.panel = PanelOf("MainMenu");
            step.highlightedObjectRef = TutorialUIRef(std::string(name), {});
            step.tapLocation = at;
            tour.Steps.push_back(step);
        }
        Tour().Tutorials = {tour};
        Tour().SetCurrentTutorial(0);
        Tour().SetCurrentStep(0);
    }

    // Reporting the panel only starts the step; its copy and overlay appear during the frames that
    // follow.
    void Enter(std::string_view panel)
    {
        Tour().CheckActivePage(PanelOf(panel));
        RunFrames(3);
    }
};

TEST_F(PurchaseTutorials, WithoutToursNothingHappensAndTheFixedAnswersHold)
{
    Boot();
    RunSeconds(1);
    EXPECT_TRUE(PurchaseTutorial::IsTutorialComplete());
    EXPECT_FALSE(PurchaseTutorial::IsTutorialActive());
    EXPECT_FALSE(Tour().Clone());
    EXPECT_FALSE(Tour().IsPurchaseFree());
}

TEST_F(PurchaseTutorials, AQuitDuringAStepStartsTheNextTourAtItsFirstStep)
{
    // Saved as tour 1, stopped at step 2. Boot counts the interrupted tour as done, so the next is
    // 2 at step 0, and the stored step is cleared as well.
    Profile().Set(keys::kPurchaseTutorialStep, 2);
    Profile().Set(keys::kPurchaseTutorial, 1);
    Boot();
    EXPECT_EQ(Tour().CurrentTutorial(), 2);
    EXPECT_EQ(Tour().CurrentStep(), 0);
    EXPECT_EQ(Profile().Get(keys::kPurchaseTutorialStep), 0);
}

TEST_F(PurchaseTutorials, AStepLiftsACopyOfItsWidgetAndItsButtonEndsTheStepBeforeItsOwnActions)
{
    Boot();
    AuthorTour();
    Enter("Missions");
    EXPECT_FALSE(Tour().Clone()) << "another panel starts nothing";

    // Looked up before the tour starts, since the copy will bear the same name as the original.
    const Ref<Transform> shop = PanelOf("MainMenu")->GetTransform().FindDescendant("ShopButton");
    ASSERT_TRUE(shop);
    Enter("MainMenu");
    const Ref<SceneObject> copy = Tour().Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "ShopButton");
    EXPECT_TRUE(Tour().BlackoutOverlay()->IsActiveSelf());
    EXPECT_FALSE(shop->GetObject().IsActiveSelf()) << "the original hides while its copy shows";

    // The copy's first action ends the step; the shop button's own action follows.
    const Ref<Button> button = copy->GetComponentInChildren<Button>();
    ASSERT_TRUE(button);
    // The calls are only read, never fired, so the shop does not open here. NextStep is called by
    // hand instead.
    const std::vector<BoundCall> calls = button->OnClicked().BoundCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "OpenShopMain");
    Tour().NextStep();
    RunFrames(3);
    EXPECT_EQ(Tour().CurrentStep(), 1);
    ASSERT_TRUE(Tour().Clone());
    EXPECT_EQ(Tour().Clone()->Name(), "Goals");
    // Leaving a step must bring its original back, or the button would be missing from the menu
    // for good.
    EXPECT_TRUE(shop->GetObject().IsActiveSelf());

    // Step 1 was the last of two, so this finishes tour 0: the index becomes 1 and is saved.
    Tour().NextStep();
    RunFrames(1);
    EXPECT_EQ(Tour().CurrentTutorial(), 1);
    EXPECT_EQ(Profile().Get(keys::kPurchaseTutorial), 1);
    EXPECT_FALSE(Tour().BlackoutOverlay()->IsActiveSelf());
    EXPECT_FALSE(Tour().GetObject().IsActiveSelf()) << "with no tour left it goes";
}

// A purchase made during a step ends the tour there: the widget shows again, and a set-up still pending stays undone.
TEST_F(PurchaseTutorials, APurchaseDuringAStepEndsTheTourAndGivesTheWidgetBack)
{
    Boot();
    AuthorTour();
    // The callback names its method as text, so a rename of that method would not be caught by the
    // compiler here.
    for (TutorialStep& step : Tour().Tutorials[0].Steps)
        step.tutorialStepManualOverrideCallback = {Ref<Object>(&Tour()), "checkUpgradeTutorialCanContinue", {}};
    const Ref<Transform> shop = PanelOf("MainMenu")->GetTransform().FindDescendant("ShopButton");
    ASSERT_TRUE(shop);

    // Bought before the set-up has run: the tour ends at the step's first frame.
    Profile().SetSetting("Upgrade_Rocket", 1);
    Tour().CheckActivePage(PanelOf("MainMenu"));
    RunFrames(4);
    EXPECT_EQ(Tour().CurrentTutorial(), 1);
    EXPECT_FALSE(Tour().Clone());
    EXPECT_TRUE(shop->GetObject().IsActiveSelf());
    EXPECT_FALSE(Tour().BlackoutOverlay()->IsActiveSelf());

    // Bought while the copy shows.
    Profile().SetSetting("Upgrade_Rocket", 0);
    AuthorTour();
    // The first half finished its only tour, which switched this object off. It has to be active
    // again for the new tour to run.
    Tour().GetObject().SetActive(true);
    Tour().Tutorials[0].Steps[0].tutorialStepManualOverrideCallback = {
        Ref<Object>(&Tour()), "checkUpgradeTutorialCanContinue", {}};
    Enter("MainMenu");
    ASSERT_TRUE(Tour().Clone());
    EXPECT_FALSE(shop->GetObject().IsActiveSelf());
    // This time the copy is already up and the original hidden, so ending the tour has something
    // to undo: the copy goes, the button returns and the overlay is switched off.
    Profile().SetSetting("Upgrade_Rocket", 1);
    RunFrames(2);
    EXPECT_EQ(Tour().CurrentTutorial(), 1);
    EXPECT_FALSE(Tour().Clone());
    EXPECT_TRUE(shop->GetObject().IsActiveSelf()) << "the widget the copy stood in for shows again";
    EXPECT_FALSE(Tour().BlackoutOverlay()->IsActiveSelf());
}

}  // namespace
}  // namespace grumm
