/*
 * Sends stars from one point to another with the time scale at 0, and counts those in flight and
 * those arrived.
 */
#include "ui/screens/SpriteStreamer.h"

#include "kits/widgets/display/Sprite.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

using SpriteStreamerTest = GameTest;

TEST_F(SpriteStreamerTest, StarsLeaveInTurnAndEachReportsItsArrivalAlsoWhileTimeStands)
{
    Boot();
    Time::SetScale(0);
    const Ref<SpriteStreamer> streamer = SpriteStreamer::Instance();
    int arrivals = 0;
    const Callback<> count(streamer.Get(), [&] { ++arrivals; });
    // The name's case matters: this call sends nothing, so 10 of the 20 stars asked for arrive.
    streamer->Create("stars", kZero, kUp * 300.0f, 10, count);
    streamer->Create("Stars", kZero, kUp * 300.0f, 10, count);

    // Three of the ten have left by now, and none has arrived.
    RunFrames(16);
    const auto flying = streamer->GetComponentsInChildren<Sprite>();
    ASSERT_EQ(flying.size(), 3u);
    EXPECT_EQ(flying[0]->SpriteName(), "Sparkle");
    EXPECT_EQ(arrivals, 0);

    RunFrames(90);
    EXPECT_EQ(arrivals, 10);
    EXPECT_EQ(streamer->GetTransform().ChildCount(), 0);
}

}  // namespace
}  // namespace grumm
