/*
 * Paints the cameras in the render phase. DrawFrame takes the active ones in turn through
 * DrawCamera, which culls, has Gather fill the shared m_List and hands that to the graphics
 * device; what is left of the frame goes to queued shader warm-ups and texture uploads. RenderNow
 * sends a single camera down the same path at once. As m_List serves one camera at a time,
 * m_IsOnDevice is up while a camera is gathered and painted, and RenderNow throws if called then.
 */
#include "engine/render/FrameDrawing.h"

#include "engine/Engine.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Scratch.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visibility.h"
#include "engine/render/gl/Device.h"

#include <ranges>

namespace engine {
namespace {

Static<FrameDrawing> s_Current;

const FrameTask kDraw("Drawing", FrameTask::Phase::Render, [] { s_Current->DrawFrame(); });

template <class T>
const T* EnabledBeside(const Camera& camera)
{
    const Ref<T> component = camera.GetComponent<T>();
    return component && component->IsEnabled() ? component.Get() : nullptr;
}

// The depth of the highest camera that hides the whole screen.
std::optional<float> CoverDepth(std::span<const Ref<Camera>> cameras)
{
    // Walking from the back finds the highest first only if the list runs in rising depth. With
    // depths 0, 1 and 2, of which only 1 covers, the result is 1: camera 0 is not painted, 1 and 2
    // are.
    for (const Ref<Camera>& camera : cameras | std::views::reverse) {
        if (camera && camera->IsActiveAndEnabled() && camera->CoversScreen() && !camera->Target())
            return camera->Depth();
    }
    return std::nullopt;
}

// Holds a flag up for as long as it lives.
struct Raised {
    explicit Raised(bool& raised) : flag(raised) { flag = true; }
    // Runs when an exception leaves the scope too, so a camera that fails does not leave RenderNow
    // blocked. It clears the flag instead of putting back the old value, so two on one flag must
    // not nest.
    ~Raised() { flag = false; }

    bool& flag;
};

}  // namespace

FrameDrawing& FrameDrawing::Current()
{
    return *s_Current;
}

// Both are defined here because the unique_ptr needs gl::Device to be a complete type to delete
// it.
FrameDrawing::FrameDrawing() = default;
FrameDrawing::~FrameDrawing() = default;

gl::Device& FrameDrawing::Device()
{
    if (!m_Device)
        m_Device = std::make_unique<gl::Device>();
    return *m_Device;
}

bool FrameDrawing::DrawsScreen() const
{
    return Graphics::IsAvailable() && !m_IsScreenSkipped;
}

// A camera beneath one that covers the screen still looks, so that what it sees knows it is seen, but draws nothing.
bool FrameDrawing::DrawsToScreen(const Camera& camera) const
{
    return DrawsScreen() && !(m_CoverDepth && camera.Depth() < *m_CoverDepth);
}

void FrameDrawing::DrawFrame()
{
    if (DrawsScreen())
        Device().BeginFrame();
    // The loop runs over a copy, so that a Culling handler that adds or removes cameras does not
    // upset it.
    Scratch<Ref<Camera>> cameras;
    cameras.assign(Camera::All().begin(), Camera::All().end());
    m_CoverDepth = CoverDepth(cameras);
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->IsActiveAndEnabled())
            Guarded(camera.Get(), [&] { DrawCamera(*camera); });
    }
    // A RenderNow between frames also asks DrawsToScreen, and must not be held back by this
    // frame's depth.
    m_CoverDepth.reset();
    m_LooseMeshes.clear();
    if (DrawsScreen())
        Device().EndFrame(m_Overlay);
    m_LastStats = m_Device ? m_Device->TakeStats() : RenderStats();
    if (Graphics::IsAvailable()) {
        WarmUpSome();
        UploadSome();
    }
    Visibility::Settle();
}

void FrameDrawing::RenderNow(Camera& camera)
{
    if (m_IsOnDevice)
        throw std::logic_error("A camera cannot render while another is being painted");
    DrawCamera(camera);
    std::erase_if(m_LooseMeshes, [&](const LooseMesh& loose) { return camera.SeesLayer(loose.layer); });
}

void FrameDrawing::DrawCamera(Camera& camera)
{
    // Handlers run before the frustum is taken, so a camera that they move is culled from its new
    // place. The flag is not up yet and m_List not yet filled, so they may call RenderNow for
    // another camera.
    camera.Culling.Raise();
    const Frustum frustum = camera.GetFrustum();
    Visibility::Look(camera, frustum);
    // A camera with a target needs only a surface: it paints even while the screen is skipped or
    // covered by another camera.
    if (!(camera.Target() ? Graphics::IsAvailable() : DrawsToScreen(camera)))
        return;
    const Raised isOnDevice(m_IsOnDevice);
    Gather(camera, frustum);
    Device().Draw(camera, m_List);
    if (const Bloom* bloom = EnabledBeside<Bloom>(camera); bloom && bloom->Intensity() > 0 && !camera.Target())
        Device().AddBloom(bloom->Threshold(), bloom->Intensity());
}

void FrameDrawing::Gather(Camera& camera, const Frustum& frustum)
{
    m_List.Begin(camera);
    for (Renderer* renderer : Renderer::All()) {
        if (camera.SeesLayer(renderer->GetObject().Layer()) && frustum.SeesClosely(renderer->WorldBounds()))
            renderer->Submit(m_List);
    }
    for (const LooseMesh& loose : m_LooseMeshes) {
        if (camera.SeesLayer(loose.layer) && loose.mesh && loose.material)
            GatherLooseMesh(loose);
    }
    const Skybox* sky = EnabledBeside<Skybox>(camera);
    if (sky && sky->GetMaterial() && camera.GetClearMode() == Camera::ClearMode::Sky)
        m_List.AddSky(*sky->GetMaterial());
    if (!DebugLines::Segments().empty() && Camera::Main() == &camera)
        GatherDebugLines(camera);
}

void FrameDrawing::GatherLooseMesh(const LooseMesh& loose)
{
    const Vec3 center = MultiplyPoint(loose.localToWorld, loose.mesh->GetBounds().center);
    // Of three slots, a subMesh of -1 adds all, 1 adds the second, and 5 matches none and adds
    // nothing. Each is given the centre of the whole mesh.
    for (int slot = 0; slot < loose.mesh->SubMeshCount(); ++slot) {
        if (loose.subMesh < 0 || loose.subMesh == slot)
            m_List.AddMesh(*loose.mesh, slot, *loose.material, loose.localToWorld, center);
    }
}

// As ribbons two pixels wide, whose ends lie where the bend puts them.
void FrameDrawing::GatherDebugLines(const Camera& camera)
{
    const Bend bend = camera.HasAtmosphere() ? Atmosphere::GetBend() : Bend();
    // A pixel's height in world units, for a perspective camera at distance 1. With a field of
    // view of 90 degrees the matrix entry is 1, so 1000 rows give 0.002, which corner scales to
    // 0.02 for an end 10 away. An orthographic camera needs no such scaling.
    const float pixel = 2 / (camera.Projection()[1][1] * float(camera.PixelHeight()));
    const Vec3 eye = m_List.Eye();
    m_List.BeginQuads(*Material::Plain(Shader::UI), eye);
    for (const DebugLines::Segment& segment : DebugLines::Segments()) {
        const Vec3 from = bend.Apply(segment.from, eye) - eye;
        const Vec3 to = bend.Apply(segment.to, eye) - eye;
        const Vec3 across = Normalized(Cross(to - from, m_List.SightTo(from + eye))) * pixel;
        const auto corner = [&](Vec3 end, float side) {
            return DrawList::Corner{end + across * side * (camera.IsOrthographic() ? 1 : Magnitude(end)), Vec2(0),
                                    segment.color};
        };
        m_List.AddQuad({corner(from, -1), corner(to, -1), corner(to, 1), corner(from, 1)});
    }
}

void FrameDrawing::WarmUp()
{
    m_ToWarmUp.clear();
    std::vector<Material*> materials;
    for (Asset* asset : Asset::All()) {
        if (Mesh* mesh = Cast<Mesh>(asset))
            mesh->OnDevice();
        if (Material* material = Cast<Material>(asset))
            materials.push_back(material);
    }
    WarmUp(materials);
}

void FrameDrawing::WarmUpOverFrames(int materialsAFrame)
{
    // Meshes go to the device when they are first drawn, a copy of under a millisecond for all of a run's; readied
    // here, the run's would lie on the device as well as in memory behind a menu that draws none of them.
    m_ToWarmUp.clear();
    for (Asset* asset : Asset::All()) {
        if (Material* material = Cast<Material>(asset))
            m_ToWarmUp.emplace_back(material, material->GetHandle());
    }
    // WarmUpSome pops from the back, so this keeps the order of Asset::All().
    std::ranges::reverse(m_ToWarmUp);
    m_WarmUpsAFrame = std::max(materialsAFrame, 1);
}

void FrameDrawing::ExpectSoftClips()
{
    m_ExpectsSoftClips = true;
}

void FrameDrawing::WarmUpSome()
{
    Scratch<Material*> materials;
    // Materials released since they were queued are dropped without counting towards the quota:
    // with two a frame and a queue of A, B (gone), C and D, this frame takes A and C, the next D.
    while (!m_ToWarmUp.empty() && std::ssize(materials) < m_WarmUpsAFrame) {
        if (const auto [material, handle] = m_ToWarmUp.back(); handle.IsAlive())
            materials.push_back(material);
        m_ToWarmUp.pop_back();
    }
    // With no materials left, one more pass still runs if soft clips were asked for after the
    // last; WarmUp then sets m_HasWarmedSoftClips, which stops it from running every frame.
    if (!materials.empty() || (m_ExpectsSoftClips && !m_HasWarmedSoftClips))
        WarmUp(materials);
}

void FrameDrawing::UploadOverFrames(Texture& texture, int rowsAFrame)
{
    m_Uploads.push_back({&texture, texture.GetHandle(), std::max(rowsAFrame, 1)});
}

void FrameDrawing::CancelUpload(const Texture& texture)
{
    std::erase_if(m_Uploads, [&](const Upload& upload) { return upload.texture == &texture; });
}

void FrameDrawing::UploadSome()
{
    // Only the front texture advances, and a false from UploadAhead leaves it there for the next
    // frame. A finished or released one is removed, and the next starts in the same frame. The
    // handle is asked before the pointer is followed.
    while (!m_Uploads.empty()) {
        const Upload& upload = m_Uploads.front();
        if (upload.handle.IsAlive() && !upload.texture->UploadAhead(upload.rowsAFrame))
            return;
        m_Uploads.erase(m_Uploads.begin());
    }
}

// Some drivers finish a shader only when it is first drawn with, so each material is drawn, on a shape without area.
void FrameDrawing::WarmUp(std::span<Material* const> materials)
{
    const Ref<SceneObject> rig = SceneObject::CreateTemplate("Warm-up");
    const Ref<Mesh> speck = CreateAsset<Mesh>(MeshData{.positions = {kZero}, .colors = {{}}, .subMeshes = {{0, 0, 0}}});
    // These are made at their first use, which is to be now.
    Material::Plain(Shader::Diffuse);
    Material::Plain(Shader::Transparent);
    Material::SoftDots();

    const Ref<Camera> camera = rig->AddComponent<Camera>();
    m_List.Begin(*camera);
    m_List.BeginSkeleton();
    m_List.AddBone(Mat4(1), Mat4(1));
    for (Material* material : materials) {
        m_List.AddMesh(*speck, 0, *material, Mat4(1), kZero);
        // Materials drawn before the sky, and lit ones in any queue, are rehearsed on a skinned
        // mesh as well, for which the single identity bone above is there.
        if (material->Queue() < kSkyQueue || TraitsOf(material->GetShader()).isLit)
            m_List.AddSkinnedMesh(*speck, 0, *material, Mat4(1));
    }
    Device().Rehearse(*camera, m_List, m_ExpectsSoftClips);
    m_HasWarmedSoftClips = m_ExpectsSoftClips;
    Device().TakeStats();
    DestroyNow(speck);
    DestroyNow(rig);
}

Image FrameDrawing::Screenshot()
{
    // Asks m_Device itself, not Device(), so that a screenshot before the first drawing makes no
    // device.
    return m_Device && Graphics::IsAvailable() ? m_Device->Screenshot() : Image();
}

}  // namespace engine
