#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "host/headless/EglSurface.h"
#include "support/WorldTest.h"

namespace engine {

MATCHER_P(IsNearly, color, "is nearly " + color.ToString())
{
    *result_listener << "which is " << arg.ToString();
    return glm::all(glm::lessThan(glm::abs((arg - color).ToVec4()), Vec4(0.03f)));
}

struct WithSurface {
    EglSurface surface;
};

// Really draws, on a small black screen, through a camera that looks along +Z at the origin and sees 2 m to each side.
class PictureTest : private WithSurface, public WorldTest {
protected:
    PictureTest()
    {
        host.display.width = host.display.height = 64;
        Quality::SetLevel(0);
        camera = SpawnWith<Camera>("{m_BackgroundColor: '#000000', m_FieldOfView: 90}");
        camera->GetObject().SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 0, -2});
    }

    static Ref<Material> Paint(Color color, Shader shader = Shader::Unlit)
    {
        const Ref<Material> material = CreateAsset<Material>(shader);
        material->SetMainColor(color);
        return material;
    }

    Ref<MeshRenderer> AddQuad(const Ref<Material>& material, Vec3 position = kZero, Vec3 scale = kOne)
    {
        const Ref<MeshRenderer> renderer = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        renderer->GetTransform().SetLocalPose(position, kNoRotation, scale);
        renderer->SetSharedMesh(quad);
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // Runs a frame, and gives the colour where the camera, without any bend, sees that point.
    Color ColorAt(Vec3 point)
    {
        RunFrames();
        const Vec3 pixel = camera->WorldToScreenPoint(point);
        return Graphics::Screenshot().At(int(pixel.x), int(pixel.y));
    }

    Ref<Camera> camera;
    Ref<Mesh> quad = CreateAsset<Mesh>(MeshData::Quad());
};

}  // namespace engine
