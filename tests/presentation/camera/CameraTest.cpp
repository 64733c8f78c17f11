/*
 * Drives the camera rig through its named views, blends, shakes and the cutscene view, and
 * compares the main camera with the behaviour it should follow. Every test starts in the menu
 * under the Follow view, whose settled position is the zero for measuring shakes. A view is
 * requested first and read only after frames have run.
 */
#include "engine/render/Camera.h"
#include "engine/device/Screen.h"
#include "engine/scene/World.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/text/Text3D.h"
#include "presentation/camera/CameraBehaviours.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

// In the menu the hero stands still, and so does every behaviour that follows him.
class CameraTest : public GameTest {
protected:
    void SetUp() override
    {
        Boot();
        rig = CameraController::Instance();
        rig->BeginUse("Follow", false);
        RunFrames();
        // Read after the frames, so that LargestShake measures from the settled pose and not from
        // wherever the camera was before Follow.
        rest = Position();
    }

    Vec3 Position() const { return rig->mainCameraTransform->Position(); }

    // How far the camera strays from its rest in that time.
    float LargestShake(float seconds)
    {
        float largest = 0;
        // The comma makes the condition false every time, so the run never stops early and the
        // largest distance is sampled over the whole span.
        RunUntil([&] { return largest = std::max(largest, Distance(Position(), rest)), false; }, seconds);
        return largest;
    }

    Ref<CameraController> rig;
    Vec3 rest{0};
};

TEST_F(CameraTest, EveryViewThatTheGameAsksForIsThere)
{
    for (const char* name :
         {"Follow", "FollowCutscene", "FollowBoost", "FollowChase", "FollowTunnel", "FollowDuck", "FollowTunnelChange",
          "FollowTransition", "FollowBossChase", "FollowBossLaneWalkers", "CoinJump"}) {
        rig->BeginUse(name, false);
        RunFrames();
        // Viewport x is 0.5 at the centre, so the point one unit above the origin must lie in the
        // middle half of the picture, and by the next check more than two units in front of the
        // camera.
        EXPECT_NEAR(rig->mainCamera->WorldToViewportPoint(kUp).x, 0.5f, 0.25f) << name;
        EXPECT_GT(rig->mainCamera->WorldToViewportPoint(kUp).z, 2) << name;
    }
    rig->BeginUse("Sideways", true);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Unknown Camera Behaviour: Sideways"));
    // A name that is not known leaves the last view of the loop in use.
    EXPECT_EQ(rig->CurrentBehaviour(), rig->GetBehaviour("CoinJump"));
}

// A window narrower than a phone sees higher rather than cutting off the sides: the menu's board of the best score
// keeps its words inside it. Phones see as the view is authored.
TEST_F(CameraTest, AWindowNarrowerThanAPhoneKeepsTheMenusBoardInSight)
{
    rig->BeginUse("FollowCutscene", false);
    const float authored = rig->GetBehaviour("FollowCutscene")->fieldOfView;
    const Ref<SceneObject> board = World::Find("BestScore");
    ASSERT_TRUE(board);
    for (const Display display : {Display{540, 960}, Display{411, 960}, Display{360, 1000}, Display{300, 1000}}) {
        host.display = display;
        RunFrames(2);
        const Camera& camera = *rig->mainCamera;
        // Compares the window with 9:21 in whole numbers. 540x960 gives 11340 against 8640 and
        // keeps the authored angle; 411x960 gives 8631 and falls just short, so from there on only
        // the board's visibility is checked.
        if (display.width * 21 >= display.height * 9) {
            EXPECT_NEAR(camera.FieldOfView(), authored, 0.05f) << display.width;
        }
        // Both limits start at the opposite edge, so the first corner replaces them.
        float left = float(display.width);
        float right = 0;
        for (const Ref<Text3D>& text : board->GetComponentsInChildren<Text3D>())
            for (const Vec3& corner : text->WorldBounds().Corners()) {
                const float x = camera.WorldToScreenPoint(corner).x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        EXPECT_GE(left, 8) << display.width << "x" << display.height;
        EXPECT_LE(right, display.width - 8) << display.width << "x" << display.height;
    }
}

TEST_F(CameraTest, ABlendTakesItsTimeAndEndsOnTheNewPose)
{
    const Ref<CameraBehaviourBase> from = rig->GetBehaviour("Follow");
    const Ref<CameraBehaviourBase> to = rig->GetBehaviour("FollowBoost");
    rig->BeginUse("FollowBoost", 2.0f);
    RunSeconds(1);
    // After one of two seconds the angle is the mean of both views. The old view stays in use
    // until the blend is over, since the blend still needs its pose.
    EXPECT_NEAR(rig->mainCamera->FieldOfView(), (from->fieldOfView + to->fieldOfView) / 2, 0.2f);
    EXPECT_TRUE(from->InUse());

    RunSeconds(1.1f);
    EXPECT_FALSE(rig->InTransition());
    EXPECT_FALSE(from->InUse());
    // Compared exactly: once the 2 seconds are over (2.1 have run), the camera holds the new pose
    // itself and not a value close to it.
    EXPECT_EQ(Position(), to->GetTransform().Position());
    EXPECT_EQ(rig->mainCamera->FieldOfView(), to->fieldOfView);
}

TEST_F(CameraTest, ABlendOfNoTimeEndsAlsoWhileTimeStandsStill)
{
    Time::SetScale(0);
    RunFrames();
    // No time passes here and the blend has no length, so it has to count as finished without any
    // progress.
    rig->BeginUse("FollowChase", 0.0f);
    RunFrames();
    EXPECT_FALSE(rig->InTransition());
    EXPECT_TRUE(Approximately(Position(), rig->GetBehaviour("FollowChase")->GetTransform().Position()));
}

TEST_F(CameraTest, AShakeFadesAndOnlyOneAsStrongReplacesIt)
{
    rig->DoCamersShake(0.5f, 1);
    // Were this longer but weaker shake to take over, the second window below, from 0.6 to 1.1
    // seconds, would still see movement. Exactly zero shows that the first one ran out alone.
    rig->DoCamersShake(5, 0.25f);
    EXPECT_GT(LargestShake(0.6f), 0.05f);
    EXPECT_EQ(LargestShake(0.5f), 0);

    const Ref<ScreenShakeTrigger> trigger = SpawnWith<ScreenShakeTrigger>();
    // Distances ahead of the hero: a trigger just behind him or 50 units away does nothing, and
    // one at 25 shakes the camera.
    for (const auto& [z, shakes] : {std::pair(-1.0f, false), {50.0f, false}, {25.0f, true}}) {
        trigger->GetTransform().SetPosition(GrummController::Instance()->FloorPosition() + kForward * z);
        trigger->Shake();
        EXPECT_EQ(LargestShake(0.6f) > 0, shakes) << z;
    }
}

TEST_F(CameraTest, TheCutsceneViewMovesToANewAnchorOnUnscaledTime)
{
    const auto view = rig->GetBehaviour("FollowCutscene").As<CameraBehaviourFollowCutscene>();
    const Ref<SceneObject> anchors = Spawn("children: {Far: {position: [0, 10, 20]}}");
    rig->BeginUse(view, false);
    Time::SetScale(0);
    // The goal is the anchor plus the offset: (0, 10, 20) and one to the right give (1, 10, 20),
    // reached in one second although the time scale is zero.
    view->NewCameraPositon(anchors->GetTransform().Find("Far"), kRight, 1);
    RunSeconds(0.5f);
    EXPECT_GT(Distance(Position(), Vec3(1, 10, 20)), 1);
    RunSeconds(0.6f);
    EXPECT_EQ(Position(), Vec3(1, 10, 20));

    // Halving the parent's scale moves Far to (0, 5, 10). The camera stays, so a finished move no
    // longer depends on its anchor.
    anchors->GetTransform().SetLocalScale(Vec3(0.5f));
    RunFrames();
    EXPECT_EQ(Position(), Vec3(1, 10, 20));
}

}  // namespace
}  // namespace grumm
