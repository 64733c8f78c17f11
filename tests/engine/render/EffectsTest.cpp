/*
 * Spawns particle systems and trails from short text descriptions, lets world time run and
 * compares counts, liveness and bounds at chosen moments. A test builds the objects it needs, so
 * nothing carries over from one to the next. Several of the times fall between two emissions,
 * which keeps an exact particle count from hanging on the rounding of one step.
 */
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "support/WorldTest.h"

namespace engine {
namespace {

using Effects = WorldTest;

TEST_F(Effects, AOneShotLivesUntilItsLastChildHasRunOutAndCanPlayAgain)
{
    const auto burst = Spawn(R"(
        components:
          ParticleSystem: {m_PlayOnAwake: false, m_Loop: false, m_Duration: 0.1, m_Rate: 0, m_Bursts: [{count: 7}]}
        children:
          Smoke: {components: {ParticleSystem: {m_PlayOnAwake: false, m_Loop: false, m_Delay: 1}}}
    )")
                           ->GetComponent<ParticleSystem>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(burst->IsAlive());
        burst->Play();
        RunSeconds(0.5f);
        EXPECT_EQ(burst->ParticleCount(), 7);
        // Playing outlasts the 0.1 s of m_Duration while the system's own particles live. A second
        // later those are gone, and the delayed child alone keeps IsAlive true.
        EXPECT_TRUE(burst->IsPlaying());
        RunSeconds(1);
        EXPECT_FALSE(burst->IsPlaying());
        EXPECT_FALSE(burst->IsAlive(WithChildren::No));
        EXPECT_TRUE(burst->IsAlive());
        RunSeconds(2);
    }
}

TEST_F(Effects, ALoopKeepsItsRateAndBurstsAndRunsOutWhenStopped)
{
    const auto system =
        SpawnWith<ParticleSystem>("{m_Rate: 10, m_Lifetime: 4, m_Bursts: [{count: 100}], m_MaxParticles: 400}");
    // At 10 a second, 2.55 s give 25 particles, and three bursts of 100 make it 325. With a
    // lifetime of 4 s none has died yet.
    RunSeconds(2.55f);
    EXPECT_EQ(system->ParticleCount(), 325);
    system->Emit(1000);
    EXPECT_EQ(system->ParticleCount(), 400);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    RunSeconds(4.1f);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(Effects, OnlyWorldSpaceParticlesStayBehind)
{
    for (const auto& [space, expected] : {std::pair{"World", 0.0f}, {"Local", 100.0f}}) {
        const auto system = SpawnWith<ParticleSystem>(fmt::format("{{m_Space: {}, m_Rate: 0, m_Speed: 0}}", space));
        system->Emit(1);
        system->GetTransform().SetPosition({100, 0, 0});
        RunFrames();
        EXPECT_EQ(system->WorldBounds().center.x, expected);
    }
}

TEST_F(Effects, SteppedByHandItMovesOnlyThen)
{
    const auto system = SpawnWith<ParticleSystem>("{m_Rate: 10, m_Lifetime: 5}");
    system->Simulate(1.05f);
    RunSeconds(1);
    EXPECT_EQ(system->ParticleCount(), 10);
    // The restart drops the ten from before: 0.25 s at 10 a second gives 2, where carrying on to
    // 1.3 s would give 13.
    system->Simulate(0.25f, WithChildren::Yes, true);
    EXPECT_EQ(system->ParticleCount(), 2);
    system->GetObject().SetActive(false);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(Effects, ATrailKeepsOnlyItsLastSecondsAndANegativeTimeClearsIt)
{
    const auto trail = SpawnWith<TrailRenderer>("{m_Time: 0.5, m_Width: 0}");
    for (int frame = 0; frame < 100; ++frame) {
        trail->GetTransform().SetPosition({0, 0, frame});
        RunFrames();
    }
    // The trail moves 1 along z a frame, so a length of 30 means that its 0.5 s span 30 frames.
    // Zero width adds nothing to the bounds.
    EXPECT_NEAR(trail->WorldBounds().Size().z, 30, 1);
    trail->SetTrailTime(-1);
    RunFrames();
    EXPECT_EQ(trail->PointCount(), 0);
}

}  // namespace
}  // namespace engine
