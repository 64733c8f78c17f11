/*
 * Tests small display widgets one by one: counters, bars, timed labels, tweens and button sounds.
 * Each test spawns just the objects its widget needs from markup, where fields refer to other
 * objects by name, and then drives the widget and reads texts, sizes or positions. The durations
 * in the markup and the waits in the code belong together: several checks fall halfway through an
 * animation, so changing one means changing the other.
 */
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/tween/Tweens.h"
#include "presentation/audio/AudioPoolManager.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/InterfaceTest.h"
#include "ui/framework/UISoundManager.h"
#include "ui/widgets/FancyLabel.h"
#include "ui/widgets/RazzleDazzle.h"
#include "ui/widgets/progress/BlurCounter.h"
#include "ui/widgets/progress/ClippedProgressBar.h"
#include "ui/widgets/progress/TimeLeftFixedWidthUI.h"
#include "ui/widgets/progress/VariableSegmentedProgress.h"
#include "ui/widgets/tweens/NodeTween.h"
#include "ui/widgets/tweens/UITweens.h"

#include <set>

namespace grumm {
namespace {

using DisplaysTest = InterfaceTest;

TEST_F(DisplaysTest, ACounterTakesItsStepsFromTheTarget)
{
    Show(R"(
components: {Label: {}, BlurCounter: {m_PrimaryLabel: ., m_BlurLabels: [Blur], m_ScoreCountLoop: Loop}}
children: {Blur: {components: {Label: {}}}, Loop: {active: false, components: {AudioSource: {}}}})");
    const Ref<BlurCounter> counter = Get<BlurCounter>("Top");
    constexpr int kLargest = std::numeric_limits<int>::max();
    // The counts fit a step of a fiftieth of the target, but at least 1: 0 to 1000 takes 50 steps
    // of 20, 0 to 37 goes up by ones, and 100 to 200 takes 25 steps of 4. The largest int would
    // overflow if a step went past the target.
    for (const auto [from, to, steps] :
         {std::array{0, 37, 37}, {0, 1000, 50}, {100, 200, 25}, {0, 0, 0}, {0, kLargest, 50}}) {
        int calls = 0;
        std::set<std::string> shown;
        counter->CountUp(from, to, 1, Counting(calls));
        // The set drops repeats, so frames in which the number stands still do not add to the
        // steps. From 0 to 0 the loop never runs, yet the callback is still due once.
        for (; counter->IsCounting(); RunFrames())
            shown.insert(Get<Label>("Blur")->Text());
        EXPECT_EQ(shown.size(), size_t(steps)) << to;
        EXPECT_EQ(Get<Label>("Top")->Text(), LocaliseNumber(to));
        EXPECT_EQ(calls, 1);
    }

    int calls = 0;
    counter->CountUp(0, 500, 5, Counting(calls));
    RunSeconds(1);
    EXPECT_TRUE(IsShown("Blur") && IsShown("Loop"));
    counter->CompleteCountInstant(false);
    // Covers the five seconds of the count that was cut short, so a late callback would be
    // noticed.
    RunSeconds(5);
    EXPECT_EQ(Get<Label>("Top")->Text(), "500");
    EXPECT_FALSE(calls || IsShown("Blur") || IsShown("Loop"));
}

// The odd width makes half the bar 50.5 units, which is clipped at 51. The pivot on the left lets
// the clip start at 0.
constexpr std::string_view kBar = R"(
components:
  Widget: {m_Size: [101, 20], m_Pivot: Left}
  ClippedProgressBar: {m_ClippingPanel: Clip}
  TweenProgress: {enabled: false, m_Fixed: true, m_To: 0.6, m_Duration: 2}
children: {Clip: {components: {Panel: {}}}})";

TEST_F(DisplaysTest, ABarClipsWholeUnitsAndItsAnimationsEnd)
{
    const Ref<ClippedProgressBar> bar = Show(kBar)->GetComponent<ClippedProgressBar>();
    bar->SetValue(0.5f);
    // The new value is not taken over until a frame has run.
    EXPECT_EQ(bar->GetValue(), 0);
    RunFrames();
    EXPECT_EQ(Get<Panel>("Clip")->LocalRect(), Rect(0, -10, 51, 20));

    Time::SetScale(0);
    // The 7 is held to 1, so halfway from 0.5 the bar stands at 0.75. It has to move although the
    // time scale is 0.
    bar->SetValue(7, 1);
    RunSeconds(0.5f);
    EXPECT_NEAR(bar->GetValue(), 0.75f, 0.02f);
    RunSeconds(0.6f);
    // The bar is already at 1; an animation with no distance to cover must end as well.
    bar->SetValue(1, 1);
    RunSeconds(1.1f);
    EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(DisplaysTest, AFixedTweenStopsAtItsEndValue)
{
    const Ref<TweenProgress> tween = Show(kBar)->GetComponent<TweenProgress>();
    tween->PlayForward();
    // The 2 seconds are for a whole bar, so reaching 0.6 takes 1.2 of them.
    RunSeconds(1.3f);
    EXPECT_FALSE(tween->IsEnabled());
    EXPECT_EQ(tween->GetValue(), 0.6f);
}

TEST_F(DisplaysTest, SegmentsStackFromTheBottom)
{
    Show(R"(
components:
  Widget: {m_Size: [20, 100]}
  VariableSegmentedProgress: {m_SegmentTemplate: Template, m_SegmentGroup: Group, m_Widget: ., m_SegmentPadding: 5}
children:
  Group: {}
  Template: {components: {Widget: {}}, children: {Segment Inner: {}, Segment Change: {}}})");
    const Ref<VariableSegmentedProgress> column = Get<VariableSegmentedProgress>("Top");
    const auto shows = [&](std::string_view path) {
        return Get<Transform>("Group")->Find(path)->GetObject().IsActiveInHierarchy();
    };
    column->SetSegmentCount(5);
    // Going from 5 to 3 checks that the column can be laid out again with fewer segments.
    column->SetSegmentCount(3);
    column->SetValue(2);
    column->FadeNextSegment();
    // The places fit slots of 33 whole units counted from the bottom edge at -50, so the first
    // centre is -50 + 16.5. The height is what two gaps of 5 leave of 100, divided by 3.
    EXPECT_THAT(PlaceOf("Segment_0"), IsAt(0, -33.5f));
    EXPECT_THAT(PlaceOf("Segment_2"), IsAt(0, 32.5f));
    EXPECT_EQ(Get<Widget>("Segment_1")->Height(), 30);
    // A value of 2 fills segments 0 and 1, so the next one, which shows the change, is segment 2.
    EXPECT_TRUE(shows("Segment_1/Segment Inner") && shows("Segment_2/Segment Change"));
    EXPECT_FALSE(shows("Segment_2/Segment Inner") || shows("Segment_1/Segment Change"));
    column->SetValue(7);
    EXPECT_EQ(column->GetValue(), 3);
}

TEST_F(DisplaysTest, TheLastDaysDigitsHaveALabelOfTheirOwn)
{
    // The words on the labels are localised, so this has to be ready before the first update.
    SpawnWith<LocalisationManager>()->Init();
    Show(R"(
components: {TimeLeftFixedWidthUI: {m_FullLabel: Full, m_splitCounter: Digits, m_SplitText: Words}}
children: {Full: &label {components: {Label: {}}}, Digits: *label, Words: *label})");
    const auto textsFor = [&](double hours) {
        Get<TimeLeftFixedWidthUI>("Top")->UpdateTimeLeft(TimeSpan::FromHours(hours));
        std::vector<std::string> texts;
        for (const Ref<Label>& label : root->GetComponentsInChildren<Label>())
            texts.push_back(label->Text());
        return Join(texts, "|");
    };
    EXPECT_EQ(textsFor(3.5), "03:30:00|Ends in");
    // Time that has run out stays at zero and does not count below it.
    EXPECT_EQ(textsFor(-1), "00:00:00|Ends in");
    // 25 hours are just over one day and are given as 2, so days are rounded up.
    EXPECT_THAT(textsFor(25), testing::StartsWith("Ends in 2 "));
}

TEST_F(DisplaysTest, ANoticeLeavesByItsIntroPlayedBackwards)
{
    Show(R"(
active: false
components:
  Label: {}
  TweenAlpha: {m_From: 0, m_To: 1, m_Duration: 0.2}
  FancyLabel: {m_Label: ., m_IntroTweens: [.], m_RecycleIntroForOutro: true})");
    int intros = 0, outros = 0;
    Get<FancyLabel>("Top")->Show("Crafted", 1, Counting(intros), Counting(outros));
    RunSeconds(1.1f);
    // The second passed to Show includes the intro. The outro starts at 1.0 and takes 0.2, so at
    // 1.1 the label is half faded, and at 1.3 it is gone.
    EXPECT_NEAR(Get<Label>("Top")->Alpha(), 0.5f, 0.2f);
    EXPECT_EQ(outros, 0);
    RunSeconds(0.2f);
    EXPECT_FALSE(IsShown("Top"));
    EXPECT_EQ(intros, 1);
    EXPECT_EQ(outros, 1);
}

TEST_F(DisplaysTest, ASparkleHoldsUntilItsSpinIsNearlyDone)
{
    Show(R"(
components: {RazzleDazzle: {m_sparkles: [Star]}}
children:
  Star: {components: {Sprite: {}, TweenAlpha: {m_From: 0, m_Duration: 0.5}, TweenRotation: {m_Duration: 1.5}, TweenScale: {}}})");
    const Ref<RazzleDazzle> dazzle = Get<RazzleDazzle>("Top");
    // Runs until the given state is left, so the states have to be asked for in the order in which
    // they occur.
    const auto secondsIn = [&](RazzleDazzle::EState state) {
        float seconds = 0;
        for (; dazzle->State() == state; RunFrames(1, Time::kFixedDelta))
            seconds += Time::kFixedDelta;
        return seconds;
    };
    // The wide tolerance allows for a wait that differs from run to run, from about 2 to 5
    // seconds.
    EXPECT_NEAR(secondsIn(RazzleDazzle::EState::kWait), 3.5f, 1.55f);
    // The spin takes 1.5 seconds and the fade 0.5, so the star is held for 1 second and fades out
    // during the rest of the spin.
    EXPECT_NEAR(secondsIn(RazzleDazzle::EState::kFadeIn), 1, 0.03f);
    EXPECT_EQ(Get<Widget>("Star")->Alpha(), 1);
    EXPECT_NEAR(secondsIn(RazzleDazzle::EState::kFadeOut), 0.5f, 0.03f);
    EXPECT_LT(Get<Widget>("Star")->Alpha(), 0.1f);
}

TEST_F(DisplaysTest, APanelThatIsShownAgainBringsTheTimeScaleBackAgain)
{
    Build(R"(
Resume:
  components: {Panel: {}, ResetPanel: {}}
  children:
    Clock: {components: {TweenTime: {m_From: 0, m_Duration: 0.5, m_OnFinished: {call: DisablePanelCallback, on: Manager}}}})");
    // The second pass is the point: the tween has already finished once and must start from 0
    // again. It also has to run while the time scale it drives is 0.
    for (int pause = 0; pause < 2; ++pause) {
        ui->DisplayPanel("Resume", true);
        EXPECT_EQ(Time::Scale(), 0);
        RunSeconds(0.6f);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(IsShown("Resume"));
    }
}

TEST_F(DisplaysTest, ANodeWaitsOpensAndClosesAway)
{
    const Ref<NodeTween> node = SpawnWith<NodeTween>(
        "{m_Open_To: [10, 0, 0], m_Open_Delay: 0.5, m_Open_Time: 1, m_Close_To: [0, 3, 0], m_Close_Deactivate: true}");
    node->Open();
    RunSeconds(1);
    // Half a second of delay leaves half of the one-second move, so 5 of 10.
    EXPECT_NEAR(node->GetTransform().LocalPosition().x, 5, 0.4f);
    // No closing time is set, so the node jumps to its closed place in one frame, although it was
    // still opening.
    node->Close();
    RunFrames();
    EXPECT_THAT(node->GetTransform().LocalPosition(), IsAt(0, 3));
    EXPECT_FALSE(node->GetObject().IsActiveSelf());
}

TEST_F(DisplaysTest, AButtonSoundsOnItsTriggerUnlessItIsOff)
{
    SpawnWith<AudioPoolManager>();
    AudioPoolRandomClip& click = *SpawnWith<UISoundManager>("{m_SoundList: [{m_SoundName: Click}]}")->GetSound("Click");
    // The clip lasts half a second, so the full second run further down ends it, and a sound after
    // that could only come from the new tap.
    click.m_Clips.emplace_back().m_Clip = CreateAsset<AudioClip>(0.5f);
    Show(R"(
components:
  Solid: {m_Size: 100}
  Button: {}
  UIQWPlaySound: {m_SoundName: Click}
  UIQWPlaySound#2: {m_SoundName: Clack, trigger: OnPress})");
    Press({0, 0});
    // The second sound is asked for on the press and has no entry in the list, which is reported.
    // The first has no trigger set and waits for the release.
    ExpectErrors({"Cant Find Sound:Clack"});
    EXPECT_FALSE(click.IsPlaying());
    Release();
    EXPECT_TRUE(click.IsPlaying());

    RunSeconds(1);
    Get<Button>("Top")->SetEnabled(false);
    Tap({0, 0});
    EXPECT_FALSE(click.IsPlaying());
}

}  // namespace
}  // namespace grumm
