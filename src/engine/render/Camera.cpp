/*
 * Keeps the list of enabled cameras and converts points between world, view, viewport and screen.
 * Cameras enter the shared list when activated and leave it when deactivated; asking for all of
 * them also sorts it in place. The conversions all go through Projection(), so a projection that
 * was set by hand governs them as well as the drawing. Screen points are viewport points scaled by
 * the pixel size of the target, or of the screen without one.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/core/Sorting.h"
#include "engine/device/Screen.h"
#include "engine/render/FrameDrawing.h"
#include "engine/render/RenderTarget.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace engine {

DESCRIBE(Camera)
{
    FIELD(m_Depth);
    FIELD(m_CullingMask);
    FIELD(m_ClearMode);
    FIELD(m_BackgroundColor);
    FIELD(m_Target);
    FIELD(m_FieldOfView);
    FIELD(m_IsOrthographic);
    FIELD(m_OrthographicSize);
    FIELD(m_NearClip);
    FIELD(m_FarClip);
    FIELD(m_HasAtmosphere);
    FIELD(m_WidestOutline);
    METHOD(SetFieldOfView);
}

namespace {

// Between a camera's own space and view space, either way.
constexpr Vec3 kFlipZ{1, 1, -1};

Static<std::vector<Camera*>> s_Enabled;
Static<Event<Camera&, Painter&>> s_Painting;

}  // namespace

Ref<Camera> Camera::Main()
{
    const auto isMain = [](const Camera* camera) { return camera->GetObject().Tag() == "MainCamera"; };
    const auto found = std::ranges::find_if(*s_Enabled, isMain);
    return found == s_Enabled->end() ? nullptr : *found;
}

std::span<Camera* const> Camera::All()
{
    // Depths can change at any time, so the list is sorted at each call. It is mostly in order
    // already, where an insertion sort has little to do.
    InsertionSort(*s_Enabled, &Camera::Depth);
    return *s_Enabled;
}

Event<Camera&, Painter&>& Camera::Painting()
{
    return *s_Painting;
}

void Camera::OnActivated()
{
    s_Enabled->push_back(this);
}

void Camera::OnDeactivated()
{
    std::erase(*s_Enabled, this);
}

int Camera::PixelWidth() const
{
    // At least 1, so that Aspect() never divides by zero.
    return std::max(m_Target ? m_Target->Width() : Screen::Width(), 1);
}

int Camera::PixelHeight() const
{
    return std::max(m_Target ? m_Target->Height() : Screen::Height(), 1);
}

float Camera::Aspect() const
{
    return float(PixelWidth()) / float(PixelHeight());
}

Mat4 Camera::Projection() const
{
    if (m_Projection)
        return *m_Projection;
    if (!m_IsOrthographic)
        return glm::perspectiveRH_NO(m_FieldOfView * kDegToRad, Aspect(), m_NearClip, m_FarClip);
    // A size of 5 at an aspect of 2 gives a view 20 wide and 10 high.
    const Vec2 half(m_OrthographicSize * Aspect(), m_OrthographicSize);
    return glm::orthoRH_NO(-half.x, half.x, -half.y, half.y, m_NearClip, m_FarClip);
}

Mat4 Camera::RelativeViewProjection() const
{
    // Read from the right: undo the camera's rotation, flip z to look along -Z, then project.
    // There is no translation, since the points are already relative to the camera.
    return Projection() * ComposeMatrix(kZero, kNoRotation, kFlipZ) *
           glm::mat4_cast(Inverse(GetTransform().Rotation()));
}

Frustum Camera::GetFrustum() const
{
    // A default Bend has size 0 and moves nothing.
    return {RelativeViewProjection(), GetTransform().Position(), HasAtmosphere() ? Atmosphere::GetBend() : Bend()};
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const
{
    const Vec3 local = GetTransform().InverseTransformDirection(point - GetTransform().Position());
    const Vec4 clip = Projection() * Vec4(local * kFlipZ, 1);
    // In perspective w is 0 in the plane through the eye, where no division is possible; such a
    // point gets 0 for x and y.
    return {clip.w == 0 ? Vec2(0) : Vec2(clip) / clip.w * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const
{
    return WorldToViewportPoint(point) * PixelScale();
}

// Solves the projection for x and y at the given depth, which inverting it would do far less precisely.
Vec3 Camera::ViewportToViewSpace(Vec3 point) const
{
    const Mat4 projection = Projection();
    // The point on the axis at this depth yields w and any offset from the centre; what remains is
    // linear in x and y. For a viewport x of 0.75, w of 10, no offset and a scale of 1, clip x is
    // 0.5 * 10 = 5, and so is x in view space.
    const Vec4 onAxis = projection * Vec4(0, 0, -point.z, 1);
    const Vec2 clip = (Vec2(point) * 2.0f - 1.0f) * onAxis.w;
    return {(clip - Vec2(onAxis)) / Vec2(projection[0][0], projection[1][1]), -point.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const
{
    return GetTransform().Position() + GetTransform().TransformDirection(ViewportToViewSpace(point) * kFlipZ);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Ray Camera::ViewportPointToRay(Vec2 point) const
{
    // The way gained over one metre of depth. In perspective it fans out from the eye; in an
    // orthographic view x and y cancel out and it points straight ahead.
    const Vec3 along = ViewportToViewSpace({point, 1}) - ViewportToViewSpace({point, 0});
    return {ViewportToWorldPoint({point, m_NearClip}), GetTransform().TransformDirection(along * kFlipZ)};
}

void Camera::Render()
{
    FrameDrawing::Current().RenderNow(*this);
}

}  // namespace engine
