/*
 * Sends chasers after the hero from a manager with a pool of one, and checks where they wait, when
 * they leave and what bumping them brings. Send hands the manager a marker whose name tells what
 * to do, and Lead gives the chaser's place relative to the hero, negative when it is behind.
 */
#include "game/follow/LaneChaser.h"

#include "game/hero/RunTest.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {
namespace {

class LaneChasers : public RunTest {
protected:
    void SetUp() override
    {
        // Has to come first: the manager is spawned into a run that is already going.
        RunTest::SetUp();
        AddDocument("Rider", R"(
            tag: ObstacleLaneChaser
            layer: 11
            components:
              BoxCollider: {m_Size: [2, 3, 3]}
              AnimationPlayer: {}
              AnimationManager: {m_Animation: .}
              LaneChaser: {m_HitParticle: Sparks, m_AnimationManager: ., m_Points: 100000}
            children: {Sparks: {}})");
        manager =
            SpawnWith<LaneChaserManager>("{m_BasherTemplate: $Rider, m_PoolSize: 1, m_InCurve: [[0, 0], [1, -20]]}");
        Step();
    }

    bool Send(std::string_view marker)
    {
        return manager->NewBasher(
            Put("None", kZero, kOne, LayerNumber(GameLayers::Tap), marker)->GetComponent<Collider>());
    }
    Ref<LaneChaser> Chaser() const { return manager->GetComponentInChildren<LaneChaser>(); }
    float Lead() const { return Chaser()->GetTransform().Position().z - Position().z; }

    Ref<LaneChaserManager> manager;
};

TEST_F(LaneChasers, OneInTheHerosLaneWaitsUntilHeLeavesItAndGoesAtTheEndMarker)
{
    EXPECT_TRUE(Send("Start"));
    // The only chaser of the pool is out, so a second start is refused until the first has gone.
    EXPECT_FALSE(Send("Start"));
    Run(2);
    EXPECT_NEAR(Lead(), -13, 0.5);
    Swipe(kLeft);
    Run(1);
    // With its lane free, it comes up from 13 m behind to level with him.
    EXPECT_NEAR(Lead(), 0, 0.01);

    Put("None", {0, 0, 5}, kOne, LayerNumber(GameLayers::LaneChaser), "End");
    Run(2.5f);
    EXPECT_FALSE(Chaser());
    EXPECT_TRUE(Send("Start"));
}

TEST_F(LaneChasers, TwoBumpsFinishOneOffAndDoNotHurtTheHero)
{
    Send("StartR");
    Run(1.1f);
    for (int bump = 0; bump < 2; ++bump) {
        // The points come with the second bump only, so the score is still below them before each
        // of the two.
        EXPECT_LT(HUDEndlessPage::Instance()->Score(), 100000);
        Swipe(kRight);
        Run(0.5f);
    }
    EXPECT_GE(HUDEndlessPage::Instance()->Score(), 100000);
    EXPECT_EQ(Position().x, 0);
    // A bump against a chaser is not a stumble: he is back in the middle lane and another hit
    // would not count as his second.
    EXPECT_FALSE(hero->IsVulnerable());
}

}  // namespace
}  // namespace grumm
