/*
 * Plays cutscenes in the booted game and watches which one is current, whether it still plays and
 * who has the camera. The menu's scene runs until a run starts, while the death scene ends by
 * itself but stays current until it is stopped. The last test compares where one point appears
 * with and without a shift of the picture.
 */
#include "engine/render/Camera.h"
#include "presentation/camera/CameraBehaviours.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

using CutsceneTest = GameTest;

TEST_F(CutsceneTest, TheMenuLoopsAndTheIntroHandsTheCameraToTheRun)
{
    Boot();
    CutsceneManager& cutscenes = *CutsceneManager::Instance();
    RunSeconds(40);
    cutscenes.PlayCutscene("Encore");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Cut-Scene Encore not found!"));
    // An unknown name is reported and leaves the menu's scene running, still playing after 40
    // seconds.
    EXPECT_EQ(cutscenes.CurrentCutscene(), "Frontend");
    EXPECT_TRUE(cutscenes.IsPlaying());

    StartRun();
    RunSeconds(2);
    EXPECT_EQ(cutscenes.CurrentCutscene(), "");
    EXPECT_EQ(CameraController::Instance()->CurrentBehaviour(), CameraController::Instance()->GetBehaviour("Follow"));
}

TEST_F(CutsceneTest, TheDeathSceneEndsAndStoppingItRestsTheCamera)
{
    Boot();
    CutsceneManager& cutscenes = *CutsceneManager::Instance();
    cutscenes.PlayCutscene("Death01", true);
    EXPECT_TRUE(cutscenes.CutsceneCameraSceneObject());
    EXPECT_TRUE(RunUntil([&] { return !cutscenes.IsPlaying(); }, 5));
    // The end of playing does not clear the scene. StopCutscene does that, and it also puts the
    // camera's pivot back to zero.
    EXPECT_EQ(cutscenes.CurrentCutscene(), "Death01");

    cutscenes.StopCutscene();
    EXPECT_FALSE(cutscenes.CutsceneCameraSceneObject());
    EXPECT_EQ(cutscenes.CameraPivot()->LocalPosition(), kZero);
}

TEST_F(CutsceneTest, TheFocalShiftSlidesThePicture)
{
    Boot();
    CutsceneManager& cutscenes = *CutsceneManager::Instance();
    Camera& camera = *cutscenes.CutsceneCamera();
    const Vec3 point = camera.GetTransform().TransformPoint({0.3f, 0.2f, 5});
    // Removes whatever the manager has set, to get a plain reading. The frame after it lets the
    // manager set its projection again, which without a shift must look the same.
    camera.ResetProjection();
    const Vec3 plain = camera.WorldToViewportPoint(point);
    RunFrames();
    EXPECT_TRUE(Approximately(camera.WorldToViewportPoint(point), plain));

    cutscenes.SetCameraCenterFlocalPosition({100, 200});
    RunFrames();
    EXPECT_GT(camera.WorldToViewportPoint(point).x, plain.x);
    // A shift of 200 moves the picture up by a quarter of its height; sideways only the direction
    // is checked.
    EXPECT_NEAR(camera.WorldToViewportPoint(point).y, plain.y + 0.25f, 1e-4f);
}

}  // namespace
}  // namespace grumm
