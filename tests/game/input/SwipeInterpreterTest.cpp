/*
 * Plays presses, taps and keys to the swipe interpreter through the test host and reads back what
 * it took them for as a string of letters. Press moves the mouse one offset a frame and joins what
 * NextFrame reads after the press, each move and the release.
 */
#include "game/input/SwipeInterpreter.h"

#include "base/AspectControl.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

class Swipes : public WorldTest {
protected:
    void SetUp() override
    {
        SpawnWith<AspectControl>();
        SpawnWith<SwipeInterpreter>()->SetSwipeActive(true);
        RunSeconds(2);
    }

    // What a press that passes through these offsets gives, as letters.
    std::string Press(std::initializer_list<Vec2> offsets)
    {
        const Vec2 start(270, 480);
        host.input.MoveMouse(start);
        host.input.Press(MouseButton::Left);
        std::string seen = NextFrame();
        for (const Vec2 offset : offsets) {
            host.input.MoveMouse(start + offset);
            seen += NextFrame();
        }
        host.input.Release(MouseButton::Left);
        return seen + NextFrame();
    }

    // The letters are indexed by the number of the state, so they must stand in the order of the
    // enum.
    std::string NextFrame()
    {
        RunFrames();
        std::string seen;
        for (int state = 0; state < int(InputController::State::_Count); ++state)
            if (SwipeInterpreter::Instance()->InputController().WasActivated(InputController::State(state)))
                seen += "LRUDt2"[state];
        return seen;
    }
};

TEST_F(Swipes, APressIsAtMostOneSwipeAndDiagonalsCountAsUpright)
{
    EXPECT_EQ(Press({{-50, 30}}), "L");
    EXPECT_EQ(Press({{20, 0}, {40, 0}, {40, 200}}), "R");
    EXPECT_EQ(Press({{40, 40}}), "U");
    EXPECT_EQ(Press({{-40, -40}}), "D");
    // Still a tap: 38 to the side falls short of a swipe, where 40 above was enough.
    EXPECT_EQ(Press({{38, 0}}), "t");
}

TEST_F(Swipes, EverySecondQuickTapIsADoubleOne)
{
    for (const std::string_view expected : {"t", "t2", "t", "t2", "t"})
        EXPECT_EQ(Press({}), expected);
    // The fifth tap stands alone, so only the wait keeps a sixth from making a pair with it.
    RunSeconds(1.1f);
    EXPECT_EQ(Press({}), "t");
}

TEST_F(Swipes, AHeldKeyCountsOnceAndNothingCountsInAPause)
{
    host.input.Press(Key::Left);
    EXPECT_EQ(NextFrame(), "L");
    EXPECT_EQ(NextFrame(), "");
    host.input.Release(Key::Left);
    RunFrames(2);

    Time::SetScale(0);
    EXPECT_EQ(Press({{100, 0}}), "");
}

}  // namespace
}  // namespace grumm
