/*
 * Lays textured quads one behind another before an orthographic camera and photographs them into a
 * texture. DrawComposite submits a quad for each usable layer, the first one deepest, and
 * Photographer then frames the square and renders it. RenderToTexture does this in one shot, while
 * RenderToTextureJob repeats it tile by tile and spreads the work over frames. The quads must be
 * submitted before each Shoot, on the layer that the camera is set to see.
 */
#include "presentation/compositing/TextureCompositor.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"

namespace grumm {

DESCRIBE(TextureCompositeData::Layer)
{
    FIELD(UVOffset);
    FIELD(UVScale);
    FIELD(texture);
    FIELD(material);
}

DESCRIBE(TextureCompositeData)
{
    FIELD(layers);
}

DESCRIBE(TextureUsage)
{
    FIELD(textures);
}

namespace TextureCompositor {

namespace {

Mat4 Placement(Vec3 position, Vec2 scale)
{
    // The four vectors are columns, so the last one carries the translation.
    return {Vec4(scale.x, 0, 0, 0), Vec4(0, scale.y, 0, 0), Vec4(0, 0, 1, 0), Vec4(position, 1)};
}

// A camera aimed at a unit square that lies where the camera stood at first. It cleans up after itself, also when its
// job is abandoned.
class Photographer {
public:
    Photographer(const Ref<Camera>& given, int cameraLayer, const Ref<RenderTarget>& film)
        : m_Camera(given ? given : SceneObject::Create("Temp Texture Composite Camera")->AddComponent<Camera>()),
          m_IsTemporary(!given), m_Square(m_Camera->GetTransform().LocalToWorld()),
          m_Home(m_Camera->GetTransform().LocalPosition())
    {
        SetupOrthoCamera(*m_Camera, cameraLayer);
        m_Camera->SetTarget(film);
        if (m_IsTemporary)
            m_Camera->SetEnabled(false);
    }
    Photographer(const Photographer&) = delete;
    Photographer& operator=(const Photographer&) = delete;

    // The camera is tested first because it may be gone before an abandoned job is. A camera that
    // was given survives and only loses its target.
    ~Photographer()
    {
        if (m_Camera && m_IsTemporary)
            Destroy(m_Camera->GetObject());
        else if (m_Camera)
            m_Camera->SetTarget(nullptr);
    }

    const Mat4& Square() const { return m_Square; }

    // Photographs the part of the square that begins at `corner` and is `side` across.
    void Shoot(Vec2 corner = Vec2(0), float side = 1)
    {
        // The orthographic size is half the height of the view, and the camera stands in the
        // middle of what it sees: corner (0.25, 0.125) and side 0.125 give a size of 0.0625 and an
        // offset of (0.3125, 0.1875).
        m_Camera->SetOrthographicSize(side / 2);
        m_Camera->GetTransform().SetLocalPosition(m_Home + Vec3(corner + side / 2, 0));
        m_Camera->Render();
    }

private:
    // Members are initialised in this order, and m_Square and m_Home read m_Camera, so it must
    // come first.
    Ref<Camera> m_Camera;
    bool m_IsTemporary;
    Mat4 m_Square;
    Vec3 m_Home;
};

}  // namespace

Ref<Mesh> CreateQuadMesh()
{
    MeshData quad;
    quad.positions = {{1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    quad.uvs.assign(quad.positions.begin(), quad.positions.end());
    quad.subMeshes = {{0, 1, 2, 2, 1, 3}};
    return CreateAsset<Mesh>(std::move(quad));
}

void SetupOrthoCamera(Camera& camera, int cameraLayer)
{
    camera.SetClearMode(Camera::ClearMode::Color);
    // Shows wherever no layer covers the view.
    camera.SetBackgroundColor(Color::Green());
    camera.SetNearClip(kNearClip);
    camera.SetFarClip(kFarClip);
    camera.SetCullingMask(LayerMask::Of(cameraLayer));
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(0.5f);
}

void DrawComposite(const TextureCompositeData& data, const Mat4& transform, MaterialPool& materials,
                   const Ref<Mesh>& quad, int cameraLayer, float orthoSize, float nearClip, float farClip)
{
    // The first layer stands just short of the far plane, where it would be clipped.
    constexpr float kDeepest = 0.999f;
    for (size_t i = 0; i < data.layers.size(); ++i) {
        const TextureCompositeData::Layer& layer = data.layers[i];
        if (!layer.material || !layer.texture) {
            Log::Error(layer.material ? "[TextureCompositor] Missing texture" : "[TextureCompositor] Missing material");
        } else if (const Ref<Material> material = materials.GetNextAndCopyFrom(*layer.material)) {
            // The pool's copy takes the texture, so the layer's own material is left as it was.
            material->SetMainTexture(layer.texture);
            // Depth runs from far to near, so later layers cover earlier ones. With near 0, far 10
            // and two layers, they stand at 9.99 and 4.995. A skipped layer still keeps its place
            // in this count.
            const float depth = Lerp(nearClip, farClip, kDeepest * (1 - float(i) / float(data.layers.size())));
            const Mat4 placement = Placement(Vec3(2 * orthoSize * layer.UVOffset, depth), layer.UVScale);
            Graphics::DrawMesh(quad, transform * placement, material, cameraLayer);
        }
    }
}

void PresentTexture(const Ref<Texture>& texture, const Ref<Mesh>& quad, int cameraLayer, const Ref<Camera>& camera,
                    Ref<Material> material)
{
    if (!material)
        material = CreateAsset<Material>(Shader::Diffuse);
    material->SetMainTexture(texture);

    // The picture is thrown away and only the act of drawing matters, so a tiny film will do.
    const Ref<RenderTarget> film = CreateAsset<RenderTarget>(4, 4);
    Photographer photographer(camera, cameraLayer, film);
    const Mat4 midway = Placement({0, 0, (kNearClip + kFarClip) / 2}, Vec2(1));
    Graphics::DrawMesh(quad, photographer.Square() * midway, material, cameraLayer);
    photographer.Shoot();
    Destroy(film);
}

void RenderToTexture(const TextureCompositeData& data, const Ref<Mesh>& quad, int cameraLayer,
                     const Ref<RenderTarget>& target, const Ref<Camera>& camera)
{
    Photographer photographer(camera, cameraLayer, target);
    MaterialPool materials(static_cast<int>(data.layers.size()));
    DrawComposite(data, photographer.Square(), materials, quad, cameraLayer);
    photographer.Shoot();
    // Comes after Shoot, since the submitted quads use these materials.
    materials.Dispose();
}

Routine RenderToTextureJob(TextureCompositeData data, Ref<Mesh> quad, int cameraLayer, int width, int height,
                           Ref<Texture> target, Segments segments, Ref<Camera> camera)
{
    target->Resize(width, height);
    Image composite(width, height);
    const Ref<RenderTarget> film = CreateAsset<RenderTarget>(segments.size, segments.size);
    Photographer photographer(camera, cameraLayer, film);
    MaterialPool materials(static_cast<int>(data.layers.size()));

    // The size of a segment must be above zero, or the loops would not advance.
    for (int y = 0; y < height; y += segments.size) {
        for (int x = 0; x < width; x += segments.size) {
            // The pool is sized for one material per layer, so each tile has to reuse those of the
            // tile before.
            materials.ReturnAllMaterialsToPool();
            DrawComposite(data, photographer.Square(), materials, quad, cameraLayer);
            // Pixels become fractions of the square: in a target of 512 by 512 with tiles of 64,
            // the tile at (128, 64) has corner (0.25, 0.125) and side 0.125.
            photographer.Shoot(Vec2(x, y) / Vec2(width, height), float(segments.size) / float(std::max(width, height)));
            for (int frame = 0; frame < segments.yields; ++frame)
                co_yield Wait::Frame();
            co_yield Wait::EndOfFrame();

            // The tiles share one film, so this one is read before the next Shoot replaces it. It
            // either goes straight to the target, or waits in `composite` so that the target gets
            // its pixels in one go at the end.
            if (segments.applyImmediately)
                film->ReadInto(*target, x, y);
            else
                composite.Paste(film->Read(), x, y);
            co_yield Wait::Frame();
        }
    }
    materials.Dispose();
    Destroy(film);
    co_yield Wait::EndOfFrame();
    if (!segments.applyImmediately)
        target->SetPixels(std::move(composite));
}

}  // namespace TextureCompositor

}  // namespace grumm
