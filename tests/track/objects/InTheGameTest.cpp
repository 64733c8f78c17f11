/*
 * Plays track objects in a running game: a test puts an object ahead of the hero, lets frames pass
 * until he is near enough, and checks what the object did at that distance. Objects come either
 * from inline templates through SpawnAhead or from theme files through PlaceShipped. GapTo is the
 * shared measure of how far he still has to go. No track applies the dynamite here, so its tests
 * call AppliedToTrack themselves to join model and collision.
 */
#include "ViewTest.h"
#include "bundles/resman/ResMan.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "presentation/camera/CameraController.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/effects/TrackTintMgr.h"
#include "track/objects/TrackObjectCollision.h"
#include "track/objects/TrackObjectModel.h"
#include "track/objects/pickups/JumpPathTrackView.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {
namespace {

class ObjectsInARun : public GameTest {
protected:
    // The run starts before the test body, so the hero's front is already valid when the body
    // places its objects relative to it.
    void SetUp() override { StartRun(); }

    static GrummController& Hero() { return *GrummController::Instance(); }
    // Shrinks as the hero runs and turns negative once he has passed: an object at z 130 has a gap
    // of 30 when his front is at 100, and of -7 when it is at 137.
    static float GapTo(const Ref<SceneObject>& object)
    {
        return object->GetTransform().Position().z - Hero().GetGrummCollisionFront().z;
    }

    // On the ground, `offset` from the hero's front.
    static Vec3 Ahead(Vec3 offset) { return Hero().GetGrummCollisionFront() * Vec3(1, 0, 1) + offset; }
    // One of a theme's shipped objects, put down as the track would.
    static Ref<SceneObject> PlaceShipped(std::string_view path, Vec3 place, std::string_view context = "Core.Forest")
    {
        return Instantiate(ResMan::Instance()->LoadObjectWithContext<SceneObject>(Context(context), path), place,
                           kNoRotation);
    }

    // Unlike Ahead, this keeps the height of the hero's front, so an offset of 0 in y is level
    // with that point and not with the ground.
    Ref<SceneObject> SpawnAhead(std::string_view yaml, Vec3 offset)
    {
        return Instantiate(MakeTemplate(yaml), Hero().GetGrummCollisionFront() + offset, kNoRotation);
    }
};

TEST_F(ObjectsInARun, AJumpArcIsTheHerosOwnAndFollowsItsPickupRule)
{
    const auto data = SpawnWith<JumpPathData>(
        "{splineName: Align, layerSplineDist: 40, modelTemplatePath: Core/Pickups/Coin.model.json,"
        " pickupBehaviour: [{pickup: Magnet, behaviour: Show, maxUpgrade: 9}]}");
    GrowingPools pools;
    const auto services = std::make_shared<TrackServiceProvider>();
    services->themedAssetProvider = pools;
    const auto piece =
        Instantiate(Resources::Load<SceneObject>("Core/Track/Pieces/Straight"), {0, 0, -500}, kNoRotation)
            ->GetComponent<TrackBase>();
    piece->BuildInstance();
    const auto view = SceneObject::Create("View")->AddComponent<JumpPathTrackView>();
    view->OnAppliedToTrack({piece, services, nullptr, Context(), data});
    // The only rule shows the arc for a Magnet, and none has been picked up yet.
    EXPECT_FALSE(view->GetObject().IsActiveSelf());

    PickupManager::Instance()->OnPickup(nullptr, PickupManager::kTagMagnet, false);
    ASSERT_TRUE(view->GetObject().IsActiveSelf());
    // The coins are asked for directly because their positions are read at once, with no frame run
    // in between.
    view->UpdateAssetsInRange(-20, 120, 10);
    const Transform& coins = view->GetTransform();
    EXPECT_NEAR(coins.Child(0).Position().y, 0.75f, 0.01f);
    EXPECT_NEAR(coins.Child(view->PickupCount() - 1).Position().y, 0.75f, 0.01f);
    // The tolerance is wider here since an even count has no coin at the exact middle: of 10
    // coins, index 5 lies just past it.
    EXPECT_NEAR(coins.Child(view->PickupCount() / 2).Position().y, 3.8f, 0.3f);

    PickupManager::Instance()->ClearPickups();
    // Losing the pickup does not hide the arc at once. It must still be there after 0.9 seconds
    // and be gone by 1.1.
    RunSeconds(0.9f);
    EXPECT_TRUE(view->GetObject().IsActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(view->GetObject().IsActiveSelf());
}

TEST_F(ObjectsInARun, TheTintFadesWithTheHerosTravel)
{
    TrackTintMgr& tint = *TrackTintMgr::Instance();
    const auto heroZ = [] { return GrummController::Instance()->GetGrummCollisionFront().z; };
    const float start = heroZ();
    tint.SetColor(Color::Black(), 0);
    // The second argument is the distance over which the colour fades in, so black applies at once
    // and white takes 10 units of travel. After 5 units the tint is half way, and the tolerance of
    // 0.05 allows for half a unit of overshoot within a frame.
    tint.SetColor(Color::White(), 10);
    RunUntil([&] { return heroZ() > start + 5; });
    EXPECT_NEAR(tint.CurrentTint().r, 0.5f, 0.05f);
    RunUntil([&] { return heroZ() > start + 11; });
    // Compared exactly, because past the full distance the fade must stop at its target and not
    // run on.
    EXPECT_EQ(tint.CurrentTint(), Color::White());
}

TEST_F(ObjectsInARun, DynamiteLightsItsFuseInTimeAndBlowsUpWhenBroken)
{
    // Fuse and explosion use the same Smoke effect, so they can be told apart only by place: the
    // fuse burns at the sticks, 7 units up, and the explosion at the root. The object stands 20
    // units to the side, out of the hero's way, so that it breaks when the test says so.
    const Ref<SceneObject> dynamite = SpawnAhead(R"(
components:
  TrackObjectModel: {}
  TrackObjectCollision: {}
  DynamiteExplosionEffect:
    {dynamiteMesh: Sticks, explosionTransform: ., fuseTransform: Sticks, explosionParticles: Smoke, fuseParticles: Smoke}
children: {Sticks: {position: [0, 7, 0]}}
)",
                                                 {20, 0, 30});
    const auto model = dynamite->GetComponent<TrackObjectModel>();
    const auto collision = dynamite->GetComponent<TrackObjectCollision>();
    const Transform& sticks = dynamite->GetTransform().Child(0);
    const auto effectsAt = [](const Transform& place) {
        return std::ranges::count_if(
            TrackParticleMgr::Instance()->GetComponentsInChildren<ParticleSystem>(),
            [&](const auto& effect) { return Distance(effect->GetTransform().Position(), place.Position()) < 1; });
    };
    model->AppliedToTrack(collision);
    ASSERT_TRUE(RunUntil([&] { return effectsAt(sticks) > 0; }));
    // Gap divided by speed is the time left until the hero arrives. At a speed of 20 the fuse
    // should light at a gap of about 10, and at a higher speed correspondingly earlier.
    EXPECT_NEAR(GapTo(dynamite) / Hero().CurrentVelocity(), 0.5f, 0.05f);
    // Kept as the yardstick because one effect may hold several particle systems. The count must
    // not grow in the next frames, which shows that the fuse is lit once, and the explosion must
    // later show the same number at the root.
    const auto oneEffect = effectsAt(sticks);
    RunFrames(3);
    EXPECT_EQ(effectsAt(sticks), oneEffect);

    collision->OnTriggerBreak(nullptr);
    EXPECT_EQ(effectsAt(dynamite->GetTransform()), oneEffect);
    EXPECT_FALSE(sticks.GetObject().IsActiveSelf());
    // Reapplying the model must bring the sticks back. As it is now joined to no collision,
    // breaking the old one must leave them alone, so a reused model does not answer to its former
    // partner.
    model->RemovedFromTrack();
    model->AppliedToTrack(nullptr);
    collision->OnTriggerBreak(nullptr);
    EXPECT_TRUE(sticks.GetObject().IsActiveSelf());
}

// The shipped one, as the track would put it down: its sticks hiss as the hero nears, and blow up when he runs into it.
TEST_F(ObjectsInARun, TheShippedDynamiteGoesOffUnderTheHero)
{
    const Vec3 place = Ahead({0, 0, 40});
    const auto model = PlaceShipped("Objects/Dynamite.model.json", place)->GetComponent<TrackObjectModel>();
    const auto collision = PlaceShipped("Objects/Dynamite.collision.json", place)->GetComponent<TrackObjectCollision>();
    // Model and collision are separate objects at one place, and each has to be told of the other
    // before a hit on the collision can reach the model's effect.
    model->AppliedToTrack(collision);
    collision->AppliedToTrack(model);
    const Ref<SceneObject> sticks = model->GetTransform().Find("Sticks")->GetObject();
    const auto playing = [](std::string_view effect) {
        return std::ranges::count_if(TrackParticleMgr::Instance()->GetComponentsInChildren<ParticleSystem>(),
                                     [&](const auto& system) { return system->Name() == effect; });
    };

    ASSERT_TRUE(RunUntil([&] { return playing("Smoke") > 0; }));
    EXPECT_TRUE(sticks->IsActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !sticks->IsActiveSelf(); }, 3));
    EXPECT_EQ(playing("Explosion"), 1);
    // The gap is read right after the sticks vanish, so it shows that the blast came as the hero
    // reached them and not some distance ahead.
    EXPECT_LT(GapTo(model->GetObject()), 1);
}

// The hero never touches them: they are wide open by the time he is there.
TEST_F(ObjectsInARun, TheShippedTunnelGatesSwingAwayBeforeTheHeroComes)
{
    const Vec3 place = Ahead({0, 0, 40});
    const Ref<SceneObject> gates = PlaceShipped("Scenery/TunnelGates.model.json", place);
    const Ref<Transform> left = gates->GetTransform().Find("Gates/LeftHinge");
    const Ref<Transform> right = gates->GetTransform().Find("Gates/RightHinge");
    // The points are given in each hinge's own space, so they follow its turn. The left leaf
    // reaches towards +x and the right one towards -x, which makes their ends nearly meet while
    // the gates are shut.
    const auto freeEnds = [&] { return std::pair(left->TransformPoint({5, 0, 0}), right->TransformPoint({-5, 0, 0})); };
    EXPECT_NEAR(Distance(freeEnds().first, freeEnds().second), 0.6f, 0.1f);

    ASSERT_TRUE(RunUntil([&] { return GapTo(gates) < 1; }));
    const auto [leftEnd, rightEnd] = freeEnds();
    // A leaf end lies 5 units from its hinge, so 4.5 units of forward travel takes a swing of
    // about 64 degrees or more. The checks on x also need both ends to have moved well outwards
    // from the middle.
    EXPECT_GT(leftEnd.z, place.z + 4.5f);
    EXPECT_GT(rightEnd.z, place.z + 4.5f);
    EXPECT_LT(leftEnd.x, place.x - 5);
    EXPECT_GT(rightEnd.x, place.x + 5);
}

TEST_F(ObjectsInARun, TheShippedGatorLeansTowardsTheHerosLane)
{
    const Vec3 place = Ahead({3, 0, 40});
    const Ref<SceneObject> gator = PlaceShipped("Objects/Gator.model.json", place);
    const Transform& body = *gator->GetTransform().Find("Body");
    RunSeconds(0.5f);
    EXPECT_NEAR(body.LocalEulerAngles().z, 0, 2);

    ASSERT_TRUE(RunUntil([&] { return GapTo(gator) < 20; }));
    // Coming within 20 units only starts the lean, so it gets half a second to settle before it is
    // measured.
    RunSeconds(0.5f);
    // Towards the hero, who is on its left.
    EXPECT_NEAR(body.LocalEulerAngles().z, 12.5f, 2);

    // Taken up, and put down again on the other side of him, as a pool does.
    gator->SetActive(false);
    RunFrames();
    // The place is worked out afresh because the hero has run on. At 60 units ahead the gator is
    // beyond its noticing distance again, so it must first stand upright, with nothing left of the
    // earlier lean.
    gator->GetTransform().SetPosition(Ahead({-3, 0, 60}));
    gator->SetActive(true);
    RunSeconds(0.5f);
    EXPECT_NEAR(body.LocalEulerAngles().z, 0, 2);
    ASSERT_TRUE(RunUntil([&] { return GapTo(gator) < 20; }));
    RunSeconds(0.5f);
    // Angles are read from 0 to 360, so a lean of -12.5 degrees the other way appears as 347.5.
    EXPECT_NEAR(body.LocalEulerAngles().z, 360 - 12.5f, 2);
}

TEST_F(ObjectsInARun, TheShippedBarrierIsDownJustAsTheHeroArrives)
{
    const Vec3 place = Ahead({0, 0, 60});
    const Ref<SceneObject> barrier = PlaceShipped("Objects/Barrier.model.json", place);
    const Transform& arm = *barrier->GetTransform().Find("Arm");
    RunFrames(2);
    EXPECT_NEAR(arm.LocalEulerAngles().z, 82, 1);

    // Two readings on the way in fix the timing: at 25 units the arm must still be more than half
    // raised, and at half a unit it must lie flat.
    ASSERT_TRUE(RunUntil([&] { return GapTo(barrier) < 25; }));
    EXPECT_GT(arm.LocalEulerAngles().z, 45);
    ASSERT_TRUE(RunUntil([&] { return GapTo(barrier) < 0.5f; }));
    EXPECT_NEAR(arm.LocalEulerAngles().z, 0, 1);
}

TEST_F(ObjectsInARun, TheShippedTunnelMouthsGrillePartsBeforeTheHero)
{
    const Vec3 place = Ahead({3, 0, 50});
    const Ref<SceneObject> mouth = PlaceShipped("Scenery/TunnelEntrance.json", place, "Core.ForestDay");
    const Transform& top = *mouth->GetTransform().Find("Grille/Top");
    const Transform& bottom = *mouth->GetTransform().Find("Grille/Bottom");
    RunFrames(2);
    EXPECT_NEAR(top.LocalPosition().y, 2.3f, 1e-3);

    ASSERT_TRUE(RunUntil([&] { return GapTo(mouth) < 2; }));
    // The top part has risen from 2.3 to 4.9. The tight tolerance means that the movement must
    // have finished by now, with 2 units still to go.
    EXPECT_NEAR(top.LocalPosition().y, 4.9f, 1e-3);
    EXPECT_NEAR(bottom.LocalPosition().y, -0.3f, 1e-3);
}

TEST_F(ObjectsInARun, ARiderAndAFlockNoticeTheHeroAtTheirDistances)
{
    const Ref<SceneObject> rider = SpawnAhead(R"(
components:
  AnimationPlayer: {m_Clips: {Trolley_RightCycle_In: {m_Length: 9}, Trolley_RightCycle_Out: {m_Length: 9}}}
  GatorTrolleyHandler: {m_GatorAnimation: .}
)",
                                              {-3, 0, 30});
    const Ref<SceneObject> birds = SpawnAhead(R"(
components:
  AnimationPlayer: {m_Clips: {Peck: {m_Length: 9}, Fly: {m_Length: 9}}}
  TrackBirds: {m_TargetAnimation: ., m_LoopingAnimation: Peck, m_FlyAnimation: Fly, m_TriggerDistance: 20}
)",
                                              {0, 0, 30});
    // The waits run one after another while the hero only gets closer, so they must follow the
    // order of the distances: the rider's 24 before the birds' 20. The clips are 9 long, so one is
    // not over before it is looked for.
    const auto comesToPlay = [&](const Ref<SceneObject>& object, const char* clip) {
        return RunUntil([&] { return object->GetComponent<AnimationPlayer>()->IsPlaying(clip); }, 3);
    };
    EXPECT_TRUE(comesToPlay(birds, "Peck"));
    EXPECT_TRUE(comesToPlay(rider, "Trolley_RightCycle_In"));
    EXPECT_NEAR(GapTo(rider), 24, 1.5f);
    EXPECT_TRUE(comesToPlay(birds, "Fly"));
    EXPECT_NEAR(GapTo(birds), 20, 1);
    // Moves the hero to the left lane at -3, which is where the rider was placed, and the rider
    // must then withdraw.
    Strike(Key::Left);
    EXPECT_TRUE(comesToPlay(rider, "Trolley_RightCycle_Out"));
}

TEST_F(ObjectsInARun, TheHeroSetsOffTriggersThatBendTheWorldAndCentreTheCamera)
{
    Strike(Key::Left);
    RunSeconds(0.5f);
    // Spawned after the lane change, 5 units ahead. The box is 20 wide, so the hero runs into it
    // from the side lane as well.
    SpawnAhead("{layer: 14, components: {BoxCollider: {m_Size: [20, 20, 1]}, TrackBendTrigger: {bend: -7}, "
               "TriggerCenterCamera: {}}}",
               {0, 0, 5});
    const TrackCurveAnimator& world = *CameraController::Instance()->trackCurveAnimator;
    // The trigger asks for -7, but the bend builds up gradually, so the test is content once it
    // has passed -2.5.
    EXPECT_TRUE(RunUntil([&] { return world.GetBendState(TrackCurveAnimator::BendPlane::yz).bend < -2.5f; }));
    // The camera trigger must not pull the hero himself back to the middle.
    EXPECT_EQ(Hero().LaneOffset(), -3);
}

TEST_F(ObjectsInARun, TheCartShakesGritFromATunnelRoofOnceAsItPasses)
{
    const Vec3 ahead{0, 0, Hero().GetGrummCollisionFront().z + 20};
    const Ref<SceneObject> tunnel =
        Instantiate(Resources::Load<SceneObject>("Core/Scenery/Tunnel.model"), ahead, kNoRotation);
    const Ref<ParticleSystem> grit = tunnel->GetTransform().Find("Rumble/GritLeft")->GetComponent<ParticleSystem>();
    RunSeconds(0.5f);
    EXPECT_FALSE(grit->IsAlive());
    EXPECT_TRUE(RunUntil([&] { return grit->IsAlive(); }, 3));
    // A negative gap: the grit starts when the hero's front is some 7 units beyond the tunnel's
    // origin.
    EXPECT_NEAR(GapTo(tunnel), -7, 1);
    EXPECT_TRUE(RunUntil([&] { return !grit->IsAlive(); }, 3));
    // The extra half second after the grit has died shows that it does not start again.
    RunSeconds(0.5f);
    EXPECT_FALSE(grit->IsAlive());
}

}  // namespace
}  // namespace grumm
