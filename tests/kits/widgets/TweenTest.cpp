/*
 * Steps tweens through frames of a fixed 0.05 s and compares the value reached with one worked out
 * by hand. Slide gives a position tween whose x heads for 100, so x reads as a percentage of the
 * way. Tally logs handler calls as letters, which shows their order and number in one string.
 */
#include "kits/widgets/WidgetTest.h"
#include "kits/widgets/tween/Tweens.h"

namespace kits {
namespace {

struct Tally : Tracked {
    std::string calls;
    void A() { calls += 'a'; }
    void B() { calls += 'b'; }
};

class TweenTest : public WidgetTest {
protected:
    Ref<TweenPosition> Slide(const std::string& fields)
    {
        return SpawnWith<TweenPosition>("{m_To: [100, 0, 0], " + fields + "}");
    }
    void Run(int twentieths) { RunFrames(twentieths, 0.05f); }
};

TEST_F(TweenTest, StylesDelaysAndEases)
{
    Time::SetScale(0);
    // Twelve frames make 0.6 s. Loop is then 0.1 s into its second 0.5 s lap, hence 20; PingPong
    // is as far into the way back, hence 80. In gives 0.6 * 0.6, and the curve overshoots the
    // target. The time scale is 0, so the rows that advance also show that ignoring it is the
    // default.
    const std::pair<std::string, float> afterSixTenths[] = {
        {"m_Duration: 1", 60},
        {"m_Duration: 0", 100},
        {"m_Delay: 0.5", 10},
        {"m_Duration: 0.5, m_Style: Loop", 20},
        {"m_Duration: 0.5, m_Style: PingPong", 80},
        {"m_Ease: In", 36},
        {"m_Curve: [[0, 0], [1, 2]]", 120},
        {"m_IgnoresTimeScale: false", 0},
        {"m_Delay: 2, m_From: [7, 0, 0]", 7},
    };
    for (const auto& [fields, x] : afterSixTenths) {
        const auto tween = Slide(fields);
        Run(12);
        EXPECT_NEAR(tween->GetValue().x, x, 0.01) << fields;
    }
}

TEST_F(TweenTest, IsOffWhenItCallsItsListAndMayBeTurnedRoundThere)
{
    const auto tween = Slide("m_Duration: 0.2");
    Tally tally;
    tween->OnFinished().Add(&tally, &Tally::A);
    tween->OnFinished().AddOnce(&tally, [&] {
        EXPECT_FALSE(tween->IsEnabled());
        EXPECT_EQ(Tween::Current(), tween);
        EXPECT_EQ(tween->GetValue().x, 100);
        // The tween finishes twice, forwards and then back at 0, hence "aa". This handler runs
        // only the first time, so the tween comes to rest.
        tween->PlayReverse();
    });
    Run(20);
    EXPECT_EQ(tally.calls, "aa");
    EXPECT_EQ(tween->GetValue().x, 0);
    EXPECT_FALSE(Tween::Current());

    // The direction is still reverse, so the beginning is the far end, 100.
    tween->ResetToBeginning();
    EXPECT_EQ(tween->GetValue().x, 100);
}

TEST_F(TweenTest, BeginStartsFromThePresentValueAndReusesTheTween)
{
    const auto object = Show("components: {Widget: {m_Color: [1, 1, 1, 0.5]}}");
    const auto tween = TweenAlpha::Begin(*object, 1, 1);
    Run(10);
    EXPECT_NEAR(tween->GetValue(), 0.75, 0.001);
    // A duration of 0 lands on the target at once, without a frame being run.
    EXPECT_EQ(TweenAlpha::Begin(*object, 0, 0), tween);
    EXPECT_EQ(tween->GetValue(), 0);
    EXPECT_FALSE(tween->IsEnabled());
}

TEST_F(TweenTest, HandlersKeepOneOfTwoAndSurviveEditsAndFaults)
{
    Tally tally;
    Handlers handlers;
    handlers.Add(&tally, &Tally::A);
    handlers.Add(&tally, [&] {
        // Replacing the list during a run leaves that run's remaining calls in place: the first
        // run gives "ab", the second only the new "b". The repeated A is dropped on adding, or
        // there would be two a's.
        handlers.Set(&tally, &Tally::B);
        throw std::runtime_error("slip");
    });
    handlers.Add(&tally, &Tally::A);
    handlers.Add(&tally, &Tally::B);
    handlers.Run();
    handlers.Run();
    EXPECT_EQ(tally.calls, "abb");
    ExpectErrors({"slip"});
}

TEST_F(TweenTest, ACopysHandlersPointIntoTheCopy)
{
    const auto original = Slide("m_OnFinished: PlayReverse");
    Tally tally;
    original->OnFinished().Add(&tally, &Tally::A);
    original->OnFinished().Add(original.Get(), &Tween::Toggle);

    const auto copy = Instantiate(original);
    EXPECT_EQ(copy->OnFinished().Count(), 2);
    EXPECT_EQ(copy->OnFinished().BoundCalls().at(0).target, copy);
}

}  // namespace

}  // namespace kits
