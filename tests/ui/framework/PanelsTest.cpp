/*
 * Checks how UIBase registers, shows and lists named panels, how ScreenFade covers and uncovers
 * the screen, and how the UIUtil helpers and the score counter behave. The scenes are written as
 * YAML and go through Build, which adds the manager, or through Show where no manager is needed.
 * The fade tests run real frames and read the cover's alpha in between, so their tolerances allow
 * for where a frame falls.
 */
#include "kits/sequencer/Sequence.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/scroll/ScrollView.h"
#include "kits/widgets/tween/Tweens.h"
#include "ui/InterfaceTest.h"
#include "ui/framework/ScreenFade.h"
#include "ui/framework/TimedScoreUpdate.h"
#include "ui/framework/UIUtil.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using PanelsTest = InterfaceTest;

TEST_F(PanelsTest, PanelsStartHiddenAndTheFirstOfANameHolds)
{
    // The nested Shop repeats the name of the first and is reported, as is the second Managed
    // Price label. The List panel is tagged IgnorePanel, so it is neither hidden at the start nor
    // known to DisplayPanel by its name.
    Build(R"(
Shop: {components: {Panel: {m_Depth: 9}}, children: {Managed Price: {components: {Label: {}}}}}
List: {tag: IgnorePanel, components: {Panel: {}}, children: {Managed Price: {components: {Label: {}}}}}
More: {children: {Shop: {components: {Panel: {}}}, Help: {components: {Panel: {}}}}}
Fade: {components: {Panel: {}}})");
    ExpectErrors({"Duplicate panel:Shop", "(Label)Duplicate Name = UI Root/"});
    EXPECT_TRUE(IsShown("List") && !IsShown("Shop"));
    EXPECT_FALSE(ui->DisplayPanel("List", false));
    EXPECT_EQ(ui->GetLabel("Managed Price").GetHandle(), Get<Widget>("Managed Price").GetHandle());

    for (const char* name : {"Fade", "Help", "Shop"})
        ui->DisplayPanel(name, true);
    // Shop is shown last and has a depth of 9, yet Help is expected on top, so neither of these
    // puts a panel first by itself.
    EXPECT_EQ(ui->GetTopPanel()->Name(), "Help");
}

TEST_F(PanelsTest, TheActiveListIsKeptWhileThereAreListeners)
{
    Build("\nA: {components: {Panel: {}}}\nB: {components: {Panel: {}}}\nC: {components: {Panel: {}}}");
    ui->DisplayPanel("A", true);
    // Nobody has subscribed yet, so the list is not kept and A does not count as active although
    // it has just been shown.
    EXPECT_FALSE(ui->IsPanelActive("A"));

    std::string heard;
    ui->OnPanelEnabled.Subscribe(root.Get(), [&](const Ref<Panel>& panel) { heard += "+" + panel->Name(); });
    // A is already visible here, but the list does not know it, so it is announced once. The
    // second call for A finds it listed and adds nothing.
    for (const char* name : {"A", "A", "B"})
        ui->DisplayPanel(name, true);
    // The list has to be emptied even though only the enabling event has a listener so far.
    ui->DisableAllPanels();
    EXPECT_TRUE(ui->GetActivePanels().empty());

    ui->OnPanelDisabled.Subscribe(root.Get(), [&](const Ref<Panel>& panel) { heard += "-" + panel->Name(); });
    for (const char* name : {"A", "B", "C"})
        ui->DisplayPanel(name, true);
    ui->DisableAllPanels();
    // The first round adds +A+B and its disabling goes unheard. The second round adds +A+B+C and
    // then, with both listeners in place, -A-B-C in the order of showing.
    EXPECT_EQ(heard, "+A+B+A+B+C-A-B-C");
}

class FadeTest : public InterfaceTest {
protected:
    FadeTest()
    {
        Build(R"(
Fader:
  components: {ScreenFade: {}}
  children:
    Fade:
      components: {Panel: {}}
      children:
        ManagedSprite Fade:
          components: {Sprite: {}, TweenAlpha: {enabled: false, m_From: 1, m_To: 0, m_OnFinished: FadeCallback}}
CutsceneFlash:
  components: {Panel: {}}
  children: {ManagedSprite CutsceneFlash: {components: {Sprite: {}}}})");
        fade = Get<ScreenFade>("Fader");
    }

    // A hidden panel counts as no cover, whatever alpha its sprite was left with.
    float Cover() const { return IsShown("Fade") ? ui->GetSprite("ManagedSprite Fade")->Alpha() : 0; }

    Ref<ScreenFade> fade;
    int calls = 0;
};

TEST_F(FadeTest, FadesRunWhileTheGameIsPaused)
{
    // With a time scale of 0 scaled time stands still, so the fade can only advance on unscaled
    // time.
    Time::SetScale(0);
    fade->FadeScreen(true, Color::Black(), Counting(calls), 0, 0.5f);
    RunSeconds(0.25f);
    EXPECT_NEAR(Cover(), 0.5f, 0.06f);
    RunSeconds(0.4f);
    EXPECT_EQ(Cover(), 1);
    EXPECT_EQ(calls, 1);

    // The last two arguments are the delay and the duration. After 0.24 s the delay of 0.25 still
    // holds the cover at 1. After 0.54 s the fade is 0.29 into its 0.5, which leaves about 0.42.
    fade->FadeScreen(false, Color::Black(), {}, 0.25f, 0.5f);
    RunSeconds(0.24f);
    EXPECT_EQ(Cover(), 1);
    RunSeconds(0.3f);
    EXPECT_NEAR(Cover(), 0.5f, 0.1f);
    RunSeconds(0.4f);
    EXPECT_FALSE(IsShown("Fade"));
    // The second fade was given an empty callback, so a higher count would mean that the first
    // one's callback had been kept and run again.
    EXPECT_EQ(calls, 1);
}

TEST_F(FadeTest, AnInstantCoverNeverCallsBackAndOutlastsTheFadeThatAskedForIt)
{
    // The cover is asked for from within the callback of a fade that is just ending. What that
    // fade still does to finish must not take the new cover away, and a duration of 0 must not
    // lead to a callback.
    const auto cover = [&] { fade->FadeScreen(true, Color::Black(), Counting(calls), 0, 0); };
    fade->FadeScreen(false, Color::Black(), {root.Get(), cover}, 0, 0.1f);
    RunSeconds(1);
    EXPECT_EQ(Cover(), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(FadeTest, ACutsceneFadesAlongItsCurve)
{
    // The event gives no more than its time, so its defaults are under test: full cover at 2 s,
    // about half at 3.5 s and gone by 4.1 s.
    SpawnWith<Sequence>("{m_Events: [{type: SequenceFadeScreenEvent, m_Time: 0}]}")->Play();
    RunSeconds(2);
    EXPECT_TRUE(IsShown("CutsceneFlash"));
    EXPECT_EQ(ui->GetPanel("CutsceneFlash")->Alpha(), 1);
    RunSeconds(1.5f);
    EXPECT_NEAR(ui->GetPanel("CutsceneFlash")->Alpha(), 0.5f, 0.1f);
    RunSeconds(0.6f);
    EXPECT_FALSE(IsShown("CutsceneFlash"));
}

using UIUtilTest = InterfaceTest;

TEST_F(UIUtilTest, ABadgeGoesOverItsButton)
{
    Show(R"(
components: {Widget: {m_Depth: 10}}
children:
  Badge: {components: {Widget: {}}, children: {Dot: {components: {Widget: {}}}, Count: {components: {Widget: {}}}}})");
    UIUtil::SetDepthFromParent(Get<Widget>("Badge"), 0);
    // The badge goes one above its parent's 10, and its children are numbered on from there, so no
    // two of them share a depth.
    EXPECT_THAT((std::array{Get<Widget>("Badge")->Depth(), Get<Widget>("Dot")->Depth(), Get<Widget>("Count")->Depth()}),
                ElementsAre(11, 12, 13));
}

TEST_F(UIUtilTest, AGroupStopsOnlyItsRivals)
{
    const Ref<SceneObject> top = Show(R"(
components: {TweenScale: {m_Group: 1}, TweenScale#2: {m_Group: 2, enabled: false}, TweenPosition: {m_Group: 1}})");
    // Group 2 has one scale tween, so the scale tween of group 1 is stopped. The position tween is
    // in group 1 too but animates something else, and runs on.
    UIUtil::PlayTweenGroup(top, 2);
    const auto isRunning = [](bool running) {
        return testing::ResultOf([](auto& t) { return t->IsEnabled(); }, running);
    };
    EXPECT_THAT(top->GetComponents<Tween>(), ElementsAre(isRunning(false), isRunning(true), isRunning(true)));
}

TEST_F(UIUtilTest, OnlyAListThatOverflowsIsPaged)
{
    Show(R"(
components: {Panel: {m_Clipping: Soft, m_ClipSize: 200}, ScrollView: {movement: Vertical}}
children: {Rows: {position: [0, 100, 0], components: {Widget: {m_Size: [200, 150], m_Pivot: Top}}}})");
    const Ref<ScrollView> view = Get<ScrollView>("Top");
    // Rows 150 high fit into a window of 200, so there is nothing to page and the call says so.
    EXPECT_FALSE(UIUtil::PageUpDownScrollView(UIUtil::EPageDirection::PageDown, view));
    Get<Widget>("Rows")->SetHeight(900);
    EXPECT_TRUE(UIUtil::PageUpDownScrollView(UIUtil::EPageDirection::PageDown, view));
    // A page is the window's height of 200. The view moves up by it and the clip offset goes the
    // other way, which keeps the window in place on the screen.
    EXPECT_THAT(view->GetTransform().LocalPosition(), IsAt(0, 200));
    EXPECT_THAT(view->GetPanel().ClipOffset(), IsAt(0, -200));
}

TEST_F(UIUtilTest, AScoreCountsOnFromWhatItShows)
{
    TimedIntScoreUpdate score(0.125f);
    const auto step = [&](int frames) {
        for (; frames > 0; --frames) {
            // Four frames of 1/32 s make up the 0.125 s of a count. These are exact binary
            // fractions, so the values can be compared for equality.
            RunFrames(1, 1.0f / 32);
            score.Update();
        }
        return score.GetCurrentValue();
    };
    score.IncrementScore(10);
    EXPECT_EQ(step(2), 5);
    // The target becomes 25 while 5 is shown, and the count starts afresh from there: half of the
    // missing 20 after two frames gives 15.
    score.IncrementScore(15);
    EXPECT_EQ(step(2), 15);
    EXPECT_EQ(step(2), 25);
    EXPECT_TRUE(score.IsComplete());
}

}  // namespace
}  // namespace grumm
