/*
 * Spawns props and obstacles from short text descriptions, lets time pass or calls a method, and
 * compares the resulting transforms, meshes, materials and particles. The descriptions name the
 * children, through which the tests reach the moving parts. Each test sets the pace itself: a time
 * scale of 0 separates what runs on unscaled time from what waits, and steps of half a second
 * catch clips in their middle.
 */
#include "engine/animation/AnimationPlayer.h"
#include "engine/math/Near.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "support/WorldTest.h"
#include "track/effects/TrackTintMgr.h"
#include "track/objects/obstacles/GatorTrolleyHandler.h"
#include "track/objects/obstacles/SidePopper.h"
#include "track/objects/obstacles/TrainCarriage.h"
#include "track/objects/scenery/Physics2dFloater.h"
#include "track/objects/scenery/SkyQuad.h"

namespace grumm {
namespace {

class Scenery : public WorldTest {
protected:
    static Transform& Part(const Ref<SceneObject>& object, std::string_view path)
    {
        // The result of Find is dereferenced unchecked, so the path must name a child that the
        // description contains.
        return *object->GetTransform().Find(path);
    }

    // Switching off and on makes components go through their activation again, which shuts the
    // doors and rolls a new scale for the crack.
    static void ShowAgain(const Ref<SceneObject>& object)
    {
        object->SetActive(false);
        object->SetActive(true);
    }
};

TEST_F(Scenery, DoorsOpenOnEntryAndOnlyTheRotatingOneInAPause)
{
    const Ref<SceneObject> doors = Spawn(R"(
components:
  BoxCollider: {}
  RotatingDoor: {leftDoor: L, rightDoor: R, animLeftDoor: linear, animRightDoor: linear, totalRotation: 90}
  SlidingDoor: {top: Top, bottom: Bottom, anim: linear, travel: 2, speed: 2}
children: {L: {}, R: {}, Top: {position: [1, 3, 0]}, Bottom: {}}
)");
    // A second passes before the look, so a door that starts to move without a trigger is caught
    // too.
    const auto expectShut = [&] {
        RunSeconds(1);
        EXPECT_TRUE(Near(Part(doors, "L").Forward(), kForward));
        EXPECT_TRUE(Near(Part(doors, "Top").Position(), {1, 3, 0}));
    };
    expectShut();

    Time::SetScale(0);
    doors->SendMessage(kTriggerEnter, doors->GetComponent<Collider>());
    // With the scale at 0, 70 frames complete the quarter turn of both leaves, in opposite
    // directions, while the sliding door has not moved at all.
    RunFrames(70);
    EXPECT_TRUE(Near(Part(doors, "L").Forward(), kRight));
    EXPECT_TRUE(Near(Part(doors, "R").Forward(), -kRight));
    EXPECT_TRUE(Near(Part(doors, "Top").Position(), {1, 3, 0}));
    Time::SetScale(1);
    // The travel of 2 is complete after 0.6 s. At 2 m per second it would be only 1.2 m by then,
    // so speed 2 is a rate of whole openings, each taking half a second.
    RunSeconds(0.6f);
    // The travel is added to where each part started: the top goes from 3 up to 5, the bottom from
    // 0 down to -2.
    EXPECT_TRUE(Near(Part(doors, "Top").Position(), {1, 5, 0}));
    EXPECT_TRUE(Near(Part(doors, "Bottom").Position(), {0, -2, 0}));

    ShowAgain(doors);
    expectShut();
}

TEST_F(Scenery, AnAnimatedObstacleShowsItsMomentAsTheHeroArrives)
{
    // Roll moves the log by 8 in 4 s, so its x is twice the clip time. The idle clip holds it at
    // -1, which tells the two clips apart.
    const Ref<SceneObject> obstacle = Spawn(R"(
components:
  AnimationPlayer:
    m_Clip: {m_Length: 1, m_Tracks: {Log: {position: [-1, 0, 0]}}}
    m_Clips: {Roll: {m_Tracks: {Log: {position: {linear: [[0, 0], [4, 8, 0, 0]]}}}}}
  AnimatedTrackObstacle:
    {m_TargetAnimation: ., m_ClipName: Roll, m_IdleAnimToggle: true, m_ClipIntersectGrummTime: 2, m_AnimateRange: 60,
     m_DebugMode: true, m_DebugDummyGrummTransform: Hero, m_DebugTargetSpeed: 34,
     m_AnimationEvents: [{m_Time: 1.5, m_Event: [{call: PlayAll, on: Dust}]},
                         {m_Time: 3.9, m_Event: [{call: PlayAll, on: Dust}]}]}
children: {Log: {}, Hero: {}, Dust: {components: {ParticleSystem: {m_PlayOnAwake: false}}}}
)");
    const auto dust = obstacle->GetComponentInChildren<ParticleSystem>();
    // At z 0 the log is at 4, which is clip time 2, the set intersect time. Beyond the range of 60
    // the idle pose shows before the hero's arrival, and the last pose stays after it. The clip
    // time goes from 0.5 to 2 on the step to z 0 and so passes the event at 1.5. It ends at 2.75,
    // short of the event at 3.9.
    const std::tuple<float, float, bool> approach[] = {{-100, -1, false}, {-59, 0, false},   {-34, 1, false},
                                                       {0, 4, true},      {17, 5.5f, false}, {100, 5.5f, false}};
    for (const auto& [heroZ, logX, fires] : approach) {
        // Stopping the dust first makes a playing system proof that the event fired in this very
        // step.
        dust->Stop();
        Part(obstacle, "Hero").SetPosition({0, 0, heroZ});
        RunFrames(3);
        EXPECT_NEAR(Part(obstacle, "Log").Position().x, logX, 1e-3) << heroZ;
        EXPECT_EQ(dust->IsPlaying(), fires) << heroZ;
    }
}

TEST_F(Scenery, TheTrolleyRiderLeansOutOfOneSideAndIntoTheOther)
{
    const Ref<SceneObject> rider = Spawn(R"(
components:
  GatorTrolleyHandler: {m_GatorAnimation: .}
  AnimationPlayer:
    m_Clips:
      {Trolley_LeftCycle_In: &Once {m_Length: 1}, Trolley_LeftCycle_Out: *Once, Trolley_RightCycle_In: *Once,
       Trolley_RightCycle_Out: *Once, Trolley_Cycle: &Loop {m_Length: 1, m_WrapMode: Loop}, Trolley_LeftCycle: *Loop,
       Trolley_RightCycle: *Loop}
)");
    const AnimationPlayer& player = *rider->GetComponent<AnimationPlayer>();
    // A lane position of 0.6 still counts as the right side, while 0.4 counts as the middle.
    // Changing sides plays the way out of one lean before the way into the other.
    const std::pair<float, std::vector<std::string>> leans[] = {
        {3, {"RightCycle_In", "RightCycle"}},
        {0.6f, {"RightCycle"}},
        {-3, {"RightCycle_Out", "LeftCycle_In", "LeftCycle"}},
        {0.4f, {"LeftCycle_Out", "Cycle"}},
    };
    for (const auto& [laneX, clips] : leans) {
        // One call sets off the whole chain; the clips after the first follow by themselves as
        // each one-second clip ends.
        rider->GetComponent<GatorTrolleyHandler>()->ChangeDirection(laneX);
        for (const std::string& clip : clips) {
            // Looking half a second in, and then waiting out the other half, keeps each check away
            // from the moment at which clips change.
            RunSeconds(0.5f);
            EXPECT_TRUE(player.IsPlaying("Trolley_" + clip)) << laneX << clip;
            RunSeconds(0.5f);
        }
    }
}

TEST_F(Scenery, NeighbouringDragonCarriagesRockAgainstEachOther)
{
    const Ref<SceneObject> dragon = Spawn(R"(
components:
  ChinaTrainCarriageModel:
    {dragonRoot: Body, frequency: [0, 15, 0], rotation: [0, 90, 0], dragonMouthRoot: Jaw, mouthAnim: 1, maxMouthRot: 90}
children: {Body: {}, Jaw: {}}
)");
    RunFrames();
    // The component is found through its base type, TrainCarriageModel.
    const auto model = dragon->GetComponent<TrainCarriageModel>();
    for (const int index : {0, 1}) {
        // The index has to be known before SetTrucks poses the body. With equal settings, carriage
        // 0 turns 90 degrees to the right and carriage 1 as far to the left.
        model->OnPlacedInTrack(index);
        model->SetTrucks({}, {}, 1);
        EXPECT_TRUE(Near(Part(dragon, "Body").Forward(), index == 0 ? kRight : -kRight));
    }
    EXPECT_TRUE(Near(Part(dragon, "Jaw").Forward(), -kUp));
}

TEST_F(Scenery, WheelsRollTheWayTheirCarriageMoves)
{
    const Ref<SceneObject> cart =
        Spawn("{components: {SidePopperModel: {wheels: [Wheel], wheelRadius: 2}}, children: {Wheel: {}}}");
    // The angle is the way travelled over the radius: pi / 2 is a quarter turn, which tips the
    // wheel's up to forward. Going back past the start turns it the other way.
    for (const auto& [z, up] : {std::pair{kPi, kForward}, {0.f, kUp}, {-kPi, kBack}}) {
        cart->GetTransform().SetPosition({0, 0, z});
        cart->GetComponent<SidePopperModel>()->UpdateWheels();
        EXPECT_TRUE(Near(Part(cart, "Wheel").Up(), up)) << z;
    }
}

TEST_F(Scenery, TheSkyFollowsItsGradientOnceOneHasBeenSet)
{
    const auto sky = SpawnWith<SkyQuad>(R"({verticalSteps: 2, gradient: ["#ff0000", "#0000ff"]})");
    // The mesh is fetched anew on each call, so a rebuilt one is seen. The return type keeps the
    // result a reference instead of a copy.
    const auto card = [&]() -> const MeshData& { return sky->GetComponent<MeshRenderer>()->SharedMesh()->Data(); };
    // Two steps make three rows of two vertices, and two triangles join each row to the next.
    // Vertex 5 is a corner of the top row, where the gradient ends in blue.
    EXPECT_THAT(card().subMeshes.at(0), testing::ElementsAre(0, 3, 1, 0, 2, 3, 2, 5, 3, 2, 4, 5));
    EXPECT_TRUE(Near(card().positions.at(5), {0.5f, 0.5f, 0}));
    EXPECT_EQ(Color(card().colors.at(5)), Color::Blue());

    sky->SetGradient({});
    RunFrames();
    // After SetGradient has been called, writing the field is enough for the next frames to
    // recolour the card. Vertex 1 is in the bottom row and takes the gradient's start.
    sky->gradient = Gradient(Color::Green(), Color::Black());
    RunFrames();
    EXPECT_EQ(Color(card().colors.at(1)), Color::Green());
}

TEST_F(Scenery, MaterialsFadeScrollAndTakeTheTint)
{
    AddDocument("Fog", R"({type: Material, m_Colors: {_Color: "#ff0000"}})");
    AddDocument("Coat", "{type: Material}");
    // A preview saved with the manager does not outlast its creation.
    SpawnWith<TrackTintMgr>(R"({m_EditMode: true, m_EditTint: "#ff00ff"})");
    const Ref<SceneObject> props = Spawn(R"(
components: {TrackTintMaterialUpdater: {m_Materials: [$Coat]}}
children:
  Eye: {position: [0, 0, -15], components: {Camera: {}}}
  Cap:
    components:
      MeshRenderer: {}
      PipeFogCapFader: {referenceMaterial: $Fog, alphaCurve: linear, maxDistance: 30, minDistance: 10, testCamera: Eye}
  River: {components: {MeshRenderer: {m_Materials: [$Fog]}, AnimateUVs: {speed: [3, -3], _offset: [0.98, -0.98]}}}
)");
    const auto materialOf = [&](const char* part) {
        return Part(props, part).GetComponent<Renderer>()->SharedMaterial();
    };
    RunFrames();
    // The camera is 15 away, a quarter of the way from 10 to 30, so the linear curve takes a
    // quarter off the alpha. The loaded Fog stays opaque, as the cap fades a material of its own.
    EXPECT_EQ(materialOf("Cap")->MainColor(), Color(1, 0, 0, 0.75f));
    EXPECT_EQ(Resources::Load<Material>("Fog")->MainColor(), Color::Red());
    const Vec2 uv = materialOf("River")->GetTextureOffset("_MainTex");
    // A step of 0.05 takes 0.98 to 1.03, which wraps to 0.03. The negative offset wraps likewise
    // and keeps its sign.
    EXPECT_TRUE(Near(Vec3(uv, 0), {0.03f, -0.03f, 0}));

    TrackTintMgr::Instance()->SetColor(Color::Blue(), 0);
    // An inactive updater leaves the coat blue when the tint turns green, and catches up on
    // activation. No frame runs in between, so both changes take effect at once.
    props->SetActive(false);
    TrackTintMgr::Instance()->SetColor(Color::Green(), 0);
    EXPECT_EQ(Resources::Load<Material>("Coat")->MainColor(), Color::Blue());
    props->SetActive(true);
    EXPECT_EQ(Resources::Load<Material>("Coat")->MainColor(), Color::Green());
}

TEST_F(Scenery, AFloaterKeepsItsSpeedAndBouncesBack)
{
    const Ref<SceneObject> pond = Spawn(R"(
children:
  Leaf:
    components:
      BoxCollider2D: {m_Size: [1, 1]}
      Body2D: {m_GravityScale: 0}
      Physics2dFloater: {m_ForwardSpeedMin: 2, m_ForwardSpeedMax: 2, m_TwistSpeed: 0}
  Bank: {position: [2, 0, 0], components: {BoxCollider2D: {m_Size: [1, 20]}}}
)");
    Body2D& body = *pond->GetComponentInChildren<Body2D>();
    RunFrames();
    EXPECT_NEAR(Magnitude(body.Velocity()), 2, 1e-3);
    // Speed 5 is brought back to the floater's 2 along the same direction, (4, 3) * 2 / 5 = (1.6,
    // 1.2). The bank, met when the leaf's centre reaches x 1, then turns x round.
    body.SetVelocity({4, 3});
    RunSeconds(1.5f);
    EXPECT_TRUE(Near(Vec3(body.Velocity(), 0), {-1.6f, 1.2f, 0}, 0.01f));
}

TEST_F(Scenery, PropsTakeTurnsLoopAndVary)
{
    const Ref<SceneObject> props = Spawn(R"(
components:
  TimedAlternator: {AlternatingObjects: [A, B, C], TimePerObject: 0.02}
  AnimationPlayer: {m_PlayOnActivation: false, m_Clip: {m_Length: 0.5}}
  LoopAnimation: {}
children: {A: {}, B: {}, C: {}, Crack: {components: {Crack: {}}}, Peak: {components: {MountainTallCentreStartRotation: {}}}}
)");
    const auto shown = [&] {
        std::string names;
        for (const char* name : {"A", "B", "C"})
            names += Part(props, name).GetObject().IsActiveSelf() ? name : "";
        return names;
    };
    RunFrames(1, 0.045f);
    EXPECT_EQ(shown(), "B");
    // A frame of 0.045 s holds two turns of 0.02 s, so this one goes from B past C and round to A.
    RunFrames(1, 0.045f);
    EXPECT_EQ(shown(), "A");
    // More than two lengths of the half-second clip have passed, so it plays only because it is
    // started again.
    RunSeconds(1.1f);
    EXPECT_TRUE(props->GetComponent<AnimationPlayer>()->IsPlaying());

    const Vec3 crack = Part(props, "Crack").LocalScale();
    const Vec3 peak = Part(props, "Peak").LocalScale();
    EXPECT_NEAR(crack.x, 2.25f, 0.75f);
    EXPECT_TRUE(Near(peak, {1, 0.8f, 1}, 0.2f));
    // The crack draws a new scale on each activation, while the peak keeps the one it drew first.
    ShowAgain(props);
    EXPECT_NE(Part(props, "Crack").LocalScale(), crack);
    EXPECT_EQ(Part(props, "Peak").LocalScale(), peak);
}

TEST_F(Scenery, ParticlesHideTheirObjectGoOnInAPauseOrEndOutOfSight)
{
    const Ref<SceneObject> puff = Spawn("components: {ParticleSystem: {m_Loop: false}, ParticleAutoDestruct: {}}");
    RunSeconds(1.2f);
    EXPECT_TRUE(puff->IsActiveSelf());
    RunSeconds(1.5f);
    // The object is switched off, not destroyed, once its particles are through.
    EXPECT_FALSE(puff->IsActiveSelf());

    Spawn("{position: [0, 0, -20], components: {Camera: {}}}");
    const Ref<SceneObject> smoke = Spawn("components: {ParticleSystem: {}, EndParticles: {}}");
    RunSeconds(0.5f);
    EXPECT_TRUE(smoke->GetComponent<ParticleSystem>()->IsPlaying());
    // This puts the smoke behind the camera, which stands at -20 and looks along z.
    smoke->GetTransform().SetPosition({0, 0, -100});
    RunFrames(3);
    EXPECT_FALSE(smoke->GetComponent<ParticleSystem>()->IsPlaying());

    Time::SetScale(0);
    const Ref<SceneObject> sparks = Spawn(R"(
components: {ParticleSystem: {}, UnscaledTimeParticles: {speed: 0.5}}
children: {Inner: {components: {ParticleSystem: {}}}}
)");
    RunFrames(66);
    // The component sits on the parent alone, yet the inner system has to advance as well while
    // time stands still.
    for (const Ref<ParticleSystem>& system : sparks->GetComponentsInChildren<ParticleSystem>())
        EXPECT_NEAR(system->ParticleCount(), 5, 1);
}

}  // namespace
}  // namespace grumm
