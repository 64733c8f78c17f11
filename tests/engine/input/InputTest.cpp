/*
 * Feeds raw mouse, key, stick and finger events into the host's InputFeed and checks what a game
 * reads through Input after each frame. Events wait in the feed until BeginFrame takes them, and
 * one frame doesn't take them all when a press and its release would blur together. IsDrained
 * tells when none are waiting.
 */
#include "engine/input/Input.h"
#include "host/headless/HeadlessHost.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct InputTest : testing::Test {
    void NextFrame() { feed.BeginFrame(); }

    HeadlessHost host;
    InputFeed& feed = host.input;
};

TEST_F(InputTest, AFlickWithinOneFrameKeepsItsStartAndItsEnd)
{
    // The six events spread over three frames. The first stops at the press, so the position is
    // still where the flick began; the second runs to the release at 90; the third takes the final
    // move.
    feed.MoveMouse({10, 10});
    feed.Press(MouseButton::Left);
    feed.MoveMouse({50, 10});
    feed.MoveMouse({90, 10});
    feed.Release(MouseButton::Left);
    feed.MoveMouse({0, 0});

    NextFrame();
    EXPECT_TRUE(Input::WasPressed(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 10));
    NextFrame();
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), Vec2(90, 10));
    NextFrame();
    EXPECT_FALSE(Input::WasReleased(MouseButton::Left));
    EXPECT_TRUE(feed.IsDrained());
}

TEST_F(InputTest, TwoQuickStrikesAreTwoPresses)
{
    for (int strike = 0; strike < 2; ++strike) {
        feed.Press(Key::A);
        feed.Release(Key::A);
    }
    // Press, release, press and release each need a frame, so the game sees both strikes.
    for (const float expected : {-1, 0, -1, 0}) {
        NextFrame();
        EXPECT_EQ(Input::Axis("Horizontal"), expected);
    }
}

TEST_F(InputTest, KeysOverruleTheStickAndCancelEachOther)
{
    feed.SetStick(Stick::LeftY, -0.75f);
    feed.Press(Key::W);
    feed.Press(Key::PadStart);
    NextFrame();
    EXPECT_EQ(Input::Axis("Vertical"), 1);
    EXPECT_EQ(Input::Axis("Sideways"), 0);
    EXPECT_TRUE(Input::IsButtonHeld("Start"));

    // Up and down cancel out to 0, and then the stick, still at -0.75, counts again.
    feed.Press(Key::Down);
    NextFrame();
    EXPECT_EQ(Input::Axis("Vertical"), -0.75f);
}

TEST_F(InputTest, AFingerGoesThroughItsPhasesAndOnlyTheFirstWorksTheMouse)
{
    feed.MoveFinger(7, TouchPhase::Began, {1, 1});
    feed.MoveFinger(8, TouchPhase::Began, {50, 50});
    // This move comes after the same finger's Began, so it waits for the next frame, where the
    // delta is (4, 5) - (1, 1) = (3, 4).
    feed.MoveFinger(7, TouchPhase::Moved, {4, 5});
    NextFrame();
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::MousePosition(), Vec2(1, 1));

    NextFrame();
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(3, 4));
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Stationary);

    feed.MoveFinger(7, TouchPhase::Ended, {4, 5});
    feed.MoveFinger(8, TouchPhase::Moved, {60, 60});
    NextFrame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));
    // Finger 8 moved to (60, 60) in this frame, but the mouse follows finger 7.
    EXPECT_EQ(Input::MousePosition(), Vec2(4, 5));
    // An ended finger is listed for one frame and then dropped.
    NextFrame();
    EXPECT_EQ(Input::Touches().size(), 1u);
}

TEST_F(InputTest, ReleaseAllLeavesNothingStuck)
{
    feed.Press(Key::Right);
    feed.MoveFinger(1, TouchPhase::Began, {1, 1});
    feed.ReleaseAll();
    // The finger was already let go by ReleaseAll, so its late end must not bring it back.
    feed.MoveFinger(1, TouchPhase::Ended, {1, 1});
    for (int frame = 0; frame < 3; ++frame)
        NextFrame();

    EXPECT_TRUE(feed.IsDrained());
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_FALSE(Input::IsHeld(MouseButton::Left));
    EXPECT_EQ(Input::Axis("Horizontal"), 0);
}

}  // namespace
}  // namespace engine
