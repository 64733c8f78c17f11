/*
 * Spawns a gate with one door and two gauge materials, and checks how the gauges fill with
 * progress and how the door turns away and back.
 */
#include "game/flow/IntroController.h"

#include "engine/render/Material.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

using IntroControllerTest = WorldTest;

TEST_F(IntroControllerTest, GaugesFillInTurnAndDoorsReturnToRest)
{
    const Ref<SceneObject> gate = Spawn(R"(
components:
  IntroController:
    m_Doors: [{Transform: Door, MaxRotation: 10, Direction: -1}]
    m_RotationAnimation: 1
    m_DoorMaterials: [Core/StartLine/LeftGauge, Core/StartLine/RightGauge]
    m_DoorMaterialProgressCurve: [[0, 0.5], [1, 1]]
children: {Door: {rotation: [0, 90, 0]}})");
    IntroController& doors = *gate->GetComponent<IntroController>();
    // The offsets are read from the materials loaded by path, not from the controller. An offset
    // of 1 is an empty gauge and 0 a full one.
    const auto emptinessAt = [&](float progress) {
        doors.SetDoorMaterialProgress(progress);
        return Vec2(Resources::Load<Material>("Core/StartLine/LeftGauge")->GetTextureOffset("_MainTex").x,
                    Resources::Load<Material>("Core/StartLine/RightGauge")->GetTextureOffset("_MainTex").x);
    };
    EXPECT_EQ(emptinessAt(0), Vec2(1, 1));
    // Halfway, the left gauge is already full and the right one half full.
    EXPECT_EQ(emptinessAt(0.5f), Vec2(0, 0.5f));
    EXPECT_EQ(emptinessAt(1), Vec2(0, 0));

    const Transform& door = gate->GetTransform().Child(0);
    doors.Animate(true);
    RunFrames(2);
    // Direction -1 turns the door back from its 90 degrees: 90 - 10 = 80.
    EXPECT_NEAR(door.LocalEulerAngles().y, 80, 0.01);
    doors.Animate(false);
    RunFrames(2);
    EXPECT_NEAR(door.LocalEulerAngles().y, 90, 0.01);
}

}  // namespace
}  // namespace grumm
