/*
 * Covers the bend of the track, its way to the shaders and the shift of the scene back towards the
 * origin. The animator works through a queue of bends as distance is added, and the controller and
 * animator publish global values when frames run, so the tests run a frame before reading them.
 * The transposer too acts during a frame, moving the root and the particles that do not follow it.
 */
#include "engine/render/Camera.h"
#include "engine/render/ShaderValues.h"
#include "engine/render/effects/ParticleSystem.h"
#include "track/pieces/PieceFixture.h"
#include "track/pieces/SceneTransposer.h"
#include "track/pieces/bend/GrummCurvedWorldController.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {
namespace {

using BendTest = WorldTest;
using BendState = TrackCurveAnimator::BendState;
using enum TrackCurveAnimator::BendPlane;

TEST_F(BendTest, ABendToTheOtherSideFlattensAndThenComesInFromAfar)
{
    const Ref<TrackCurveAnimator> animator = SpawnWith<TrackCurveAnimator>();
    animator->SetBend(xz, 0.5f);
    animator->EnqueueBend(xz, 0.5f);
    animator->EnqueueBend(xz, -0.5f);
    animator->EnqueueDelay(xz, 30);
    animator->EnqueueBend(xz, -1);
    // Each call works on one queued step and drops what is left over. The 50 m are spent on the
    // bend that is already there, so the next 60 are half of the 120 to flat: 0.25. The 500 finish
    // the flattening, and the new bend still waits the full 120 away. The delay takes the 30, and
    // 60 more lead halfway from -0.5 to -1.
    const std::pair<float, BendState> travels[] = {
        {50, {0.5f, 0}},  {60, {0.25f, 0}}, {500, {-0.5f, 120}}, {60, {-0.5f, 60}},
        {60, {-0.5f, 0}}, {30, {-0.5f, 0}}, {60, {-0.75f, 0}},   {900, {-1, 0}},
    };
    for (const auto& [metres, state] : travels) {
        animator->AddDistance(metres, 120);
        EXPECT_EQ(animator->GetBendState(xz).ToString(), state.ToString());
    }
    // The planes have separate queues, so this one has not moved.
    EXPECT_EQ(animator->GetBendState(yz).ToString(), "{BendState bend:0 zOffset:0}");
}

TEST_F(BendTest, TheControllerHandsBendFogAndWindToTheShaders)
{
    const Ref<GrummCurvedWorldController> controller =
        SpawnWith<GrummCurvedWorldController>("{_Fog_2_End_GLOBAL: 140, WindDisplacement: [1, 0, 2]}");
    controller->p_MainCamera = SpawnWith<Camera>("{enabled: false}");
    controller->p_MainCamera->GetTransform().SetPosition({0, 15, 0});
    // With autoApply the animator hands its bend on by itself. The yz plane fills the second
    // component of the size.
    SpawnWith<TrackCurveAnimator>("{autoApply: true}")->SetBend(yz, 2);
    RunFrames();
    EXPECT_EQ(Atmosphere::GetBend().size, Vec2(0, 2));
    EXPECT_EQ(ShaderGlobals::Values().GetFloat("GCW_FOG2_END"), 140);
    EXPECT_EQ(ShaderGlobals::Values().GetVector("WindDisplacement"), Vec4(1, 0, 2, 0));
    EXPECT_EQ(ShaderGlobals::Values().GetFloat("CW_GLOBAL_FOGGRADIENT_SCALE"), 0.75f);

    controller->StarwickToggleHighQuality(true);
    RunFrames();
    EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("CW_HIGH_QUALITY"));
}

TEST_F(BendTest, TheSceneIsShiftedBackWithItsWorldSpaceParticles)
{
    // Rate and speed of 0 leave the one emitted particle at rest, so any change in its position
    // comes from the shift.
    const Ref<SceneObject> root = Spawn(R"(
        components: {SceneTransposer: {focusObject: Hero, gameSceneRoot: .}}
        children:
          Hero: {position: [0, 0, 49.9]}
          Fire: {children: {Smoke: {components: {ParticleSystem: {m_Space: World, m_Rate: 0, m_Speed: 0}}}}})");
    const Ref<ParticleSystem> smoke = root->GetComponentInChildren<ParticleSystem>();
    smoke->Emit(1);
    RunFrames();
    const Vec3 before = smoke->Particles()[0].position;
    EXPECT_EQ(smoke->GetTransform().Position(), kZero);

    // Neither 30 nor 40 alone goes beyond the earlier 49.9, but together they are 50 from the
    // origin, which sets off the shift.
    root->GetTransform().Find("Hero")->SetLocalPosition({30, 0, 40});
    RunFrames();
    EXPECT_EQ(smoke->GetTransform().Position(), Vec3(-30, 0, -40));
    // A particle in world space does not follow its system's transform, so it has to be moved by
    // the same amount separately.
    EXPECT_TRUE(IsNear(smoke->Particles()[0].position - before, {-30, 0, -40}));
    EXPECT_TRUE(Logged("Particle relocation count: 1"));
}

}  // namespace
}  // namespace grumm
