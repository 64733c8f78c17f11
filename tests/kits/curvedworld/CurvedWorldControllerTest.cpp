/*
 * Checks that CurvedWorldController passes its fields on to the shared Atmosphere state, and that
 * BendPoint shifts points by their distance from the main camera.
 */
#include "kits/curvedworld/CurvedWorldController.h"

#include "engine/render/ShaderValues.h"
#include "support/WorldTest.h"

namespace kits {
namespace {

using CurvedWorld = WorldTest;

TEST_F(CurvedWorld, WrittenValuesBendTheWorldFromTheNextFrameOnBothSidesOfTheCamera)
{
    const auto controller = SpawnWith<CurvedWorldController>("{m_BendBias: 10}");
    Spawn("{tag: MainCamera, position: [0, 0, 1000], components: {Camera: {}}}");
    // Written after the spawn, so they count only from the next frame, hence RunFrames.
    controller->m_BendSizeX = 1;
    controller->m_BendSizeY = -2;
    controller->m_CameraBendOffset = 70;
    ShaderGlobals::Values().SetFloat("_Camera_Bend_Offset_GLOBAL2", 20);
    RunFrames();

    EXPECT_EQ(controller->BendPoint({1, 2, 1030}), Vec3(1, 2, 1030));
    // Both points lie 130 from the camera, one ahead and one behind, and shift alike. The shift
    // matches 10 / 1 and 10 / -2, so a larger size bends less. The point at 30 does not move.
    EXPECT_LT(Distance(controller->BendPoint({0, 0, 1130}), Vec3(10, -5, 1130)), 0.001f);
    EXPECT_LT(Distance(controller->BendPoint({0, 0, 870}), Vec3(10, -5, 870)), 0.001f);

    controller->m_IsBendDisabled = true;
    RunFrames();
    EXPECT_EQ(controller->BendPoint({0, 0, 1130}), Vec3(0, 0, 1130));
}

TEST_F(CurvedWorld, ItsFogReachesTheShadersAndItsBendEndsWithIt)
{
    const auto controller = SpawnWith<CurvedWorldController>("{m_BendSizeX: 1, m_IsFogActive: true, m_FogEnd: 80}");
    EXPECT_EQ(CurvedWorldController::Active(), controller);
    EXPECT_TRUE(Atmosphere::IsFogEnabled());
    EXPECT_EQ(Atmosphere::GetFog().end, 80);

    // No frame runs after this, so disabling must clear the bend at once.
    controller->SetEnabled(false);
    EXPECT_FALSE(CurvedWorldController::Active());
    EXPECT_EQ(Atmosphere::GetBend().size, Vec2(0));
}

}  // namespace
}  // namespace kits
