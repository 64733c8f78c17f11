#include "EndlessTest.h"
#include "endless/states/BossExitState.h"

namespace grumm {
namespace {

// The way back from Morwen's track: an entry piece where her track ended, and the saved theme beyond it.
class BossExitTest : public EndlessTest {
protected:
    void SetUp() override
    {
        StartClearRun();
        RunSeconds(2);
        exit = Track().GetBossExitState();
        exit->OnBossTrackOffscreen.Subscribe(exit.Get(), [this] {
            ++ends;
            stillPushed = Track().IsStateActive(exit);
        });
    }

    // Lays the way back so that it begins a little behind him.
    Vec3 Push()
    {
        const Vec3 start(0, 0, Hero().GetGrummCollisionFront().z - 10);
        exit->PushState(start, Bottom().CurrentTheme());
        return start;
    }

    Ref<BossExitState> exit;
    int ends = 0;
    bool stillPushed = false;
};

TEST_F(BossExitTest, ItEndsOnceNearTheEndOfTheEntryPieceAndTheThemeFollowsIt)
{
    const Vec3 start = Push();
    const Ref<TrackNode> entry = Track().Builder()->ActiveTracks().front();
    EXPECT_NEAR(Distance(entry->GetTransform().Position(), start), 0, 1e-3);
    ASSERT_TRUE(entry->GetAnyChildNode());
    EXPECT_EQ(entry->GetAnyChildNode()->ThemeContext(), Saved().GetThemeContext(Package()));

    const float length = entry->GetApproxLength();
    RunOn([&] { return ends > 0; }, 30);
    EXPECT_GT(Hero().GetGrummCollisionFront().z, start.z + 0.85f * length);
    EXPECT_TRUE(stillPushed);  // raised before the pop
    RunSeconds(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Track().IsStateActive(exit));
}

TEST_F(BossExitTest, AHeroCarriedBeyondTheEntryPieceInOneFrameStillEndsIt)
{
    const Vec3 start = Push();
    const float length = Track().Builder()->ActiveTracks().front()->GetApproxLength();
    Hero().SetPositionAndOrientation(Vec3(0, 0, start.z + length + 20), false);
    RunFrames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Track().IsStateActive(exit));
}

}  // namespace
}  // namespace grumm
