/*
 * Checks a camera's sums and what it decides to draw, in a world without a surface to show it on.
 * The first tests go between world and screen points; the others put a cube before the camera and
 * watch its visibility, the events raised while culling, the close test against the view, and the
 * copying of its material.
 */
#include "engine/render/Camera.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldTest.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace engine {
namespace {

using Cameras = WorldTest;

constexpr std::string_view kCube = "{position: [0, 0, 10], components: {MeshRenderer: {m_Mesh: {m_Shape: Cube}}}}";

TEST_F(Cameras, ScreenPointsAndRaysAgreeUnderEveryProjection)
{
    const Ref<Camera> plain = SpawnWith<Camera>();
    const Ref<Camera> flat = SpawnWith<Camera>("{m_IsOrthographic: true, m_NearClip: -10}");
    const Ref<Camera> offCentre = SpawnWith<Camera>();
    // The left and right edges differ here, so code that rebuilds the view from an angle and an
    // aspect alone would miss.
    offCentre->SetProjection(glm::frustum(-0.2f, 0.05f, -0.1f, 0.3f, 0.3f, 100.0f));
    for (const Ref<Camera>& camera : {plain, flat, offCentre}) {
        // The scale of 2 has to stay out of the view: a depth of 8 on the screen means 8 world
        // units in front of the camera.
        camera->GetTransform().SetLocalPose({3, 4, 500}, FromEuler(20, 30, 10), Vec3(2));
        const Vec3 point = camera->ScreenToWorldPoint({100, 700, 8});
        EXPECT_LT(Distance(camera->WorldToScreenPoint(point), Vec3(100, 700, 8)), 0.05f);
        const Ray ray = camera->ScreenPointToRay({100, 700});
        // Goes along the ray as far as the point is from its start; arriving at the point shows
        // that both methods use the same line.
        EXPECT_LT(Distance(ray.PointAt(Distance(ray.origin, point)), point), 0.001f);
    }
}

TEST_F(Cameras, TheScreenStartsAtTheBottomLeft)
{
    const Ref<Camera> camera = SpawnWith<Camera>("{m_FieldOfView: 90}");
    // The screen is 540 by 960. With a view of 90 degrees, half its height, 480 pixels, covers 4
    // units at a depth of 4, so a unit is 120 pixels.
    EXPECT_LT(Distance(camera->WorldToScreenPoint({1, 2, 4}), Vec3(270 + 120, 480 + 240, 4)), 0.01f);
}

TEST_F(Cameras, VisibilityIsToldOnceForEachChangeWithoutASurface)
{
    const Ref<Camera> camera = SpawnWith<Camera>();
    const Ref<Renderer> cube = Spawn(kCube)->GetComponent<Renderer>();
    std::string told;
    cube->BecameVisible().Subscribe(cube.Get(), [&] { told += '+'; });
    cube->BecameInvisible().Subscribe(cube.Get(), [&] { told += '-'; });

    RunFrames(2);
    EXPECT_TRUE(cube->IsVisible());
    cube->GetTransform().SetPosition({0, 0, -10});
    RunFrames(2);
    EXPECT_FALSE(cube->IsVisible());
    camera->GetTransform().Rotate(kUp, 180);
    RunFrames(2);
    // No frame follows this, so the last "-" has to be told by the switching off itself.
    cube->GetObject().SetActive(false);
    EXPECT_EQ(told, "+-+-");
}

TEST_F(Cameras, CullingMayUseAWiderAngleThanDrawing)
{
    const Ref<Camera> camera = SpawnWith<Camera>();
    const Ref<Renderer> aside = Spawn(kCube)->GetComponent<Renderer>();
    // The cube stands 63 degrees above the line of sight: inside half of 170 degrees, but outside
    // half of 45.
    aside->GetTransform().SetPosition({0, 20, 10});
    camera->Culling.Subscribe(camera.Get(), [&] { camera->SetFieldOfView(170); });
    aside->WillRender().Subscribe(aside.Get(), [](Camera& seeing) { seeing.SetFieldOfView(45); });
    RunFrames();
    // It ends at 45 only if the cube was found with the wide angle, since its own event is what
    // narrows the view again.
    EXPECT_EQ(camera->FieldOfView(), 45);
}

// A camera 5 m up that looks down the track: a wide box behind it reaches in front of its near plane and above its
// lowest sight line, so that each plane sees a part of it, though none of it is in view.
TEST_F(Cameras, TheCloseTestLeavesOutWhatLiesAcrossTwoPlanesAndKeepsWhatIsSeen)
{
    const Ref<Camera> camera = SpawnWith<Camera>("{m_FieldOfView: 65, m_FarClip: 260}");
    camera->GetTransform().SetLocalPose({0, 5, 0}, FromEuler(20, 0, 0), kOne);
    const struct {
        Bounds box;
        bool isSeen, isSeenClosely;
    } cases[] = {
        {Bounds::FromMinMax({-30, -10, -9}, {30, 10, -2}), true, false},
        {Bounds::FromMinMax({-30, -1, -9}, {30, 10, -0.05f}), true, false},
        {Bounds::FromMinMax({-30, -1, -9}, {30, 10, 1}), true, true},
        {Bounds::FromMinMax({-1, -1, 20}, {1, 1, 22}), true, true},
        {Bounds::FromMinMax({-1, -1, 300}, {1, 1, 302}), false, false},
        {Bounds::FromMinMax({40, -1, 20}, {42, 1, 22}), false, false},
    };
    const Frustum frustum = camera->GetFrustum();
    for (const auto& [box, isSeen, isSeenClosely] : cases) {
        SCOPED_TRACE(testing::Message() << "box round z " << box.center.z);
        EXPECT_EQ(frustum.Sees(box), isSeen);
        EXPECT_EQ(frustum.SeesClosely(box), isSeenClosely);
    }
}

TEST_F(Cameras, ARenderersOwnMaterialIsCopiedOnce)
{
    const Ref<Material> shared = CreateAsset<Material>(Shader::Outline);
    shared->SetFloat("_Outline", 2.5f);
    const Ref<Renderer> cube = Spawn(kCube)->GetComponent<Renderer>();
    cube->SetSharedMaterial(shared);

    cube->OwnMaterial()->SetMainColor(Color::Red());
    // The second call has to give the same copy, or the colour set through the first would be
    // lost.
    EXPECT_EQ(cube->OwnMaterial()->MainColor(), Color::Red());
    // Afterwards the shared material of this renderer is the copy too, with the outline taken over
    // from the original, which keeps its white colour.
    EXPECT_EQ(cube->SharedMaterial()->GetLook().outline, 2.5f);
    EXPECT_EQ(shared->MainColor(), Color::White());
}

}  // namespace
}  // namespace engine
