#pragma once

#include "engine/core/Event.h"
#include "engine/render/Frustum.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace engine {

class Painter;
class RenderTarget;

// Looks along its object's +Z, whatever the scale. Each frame the enabled cameras draw in the order of their depth.
// Screen points are pixels from the bottom left and viewport points run from 0 to 1; the z of both is the distance in
// front of the camera. These conversions know nothing of the world's bend.
class Camera final : public Component {
    TYPE(Camera, Component);

public:
    // Sky is Color, and then the material of the Skybox on the same object.
    ENUM(ClearMode, Sky, Color, Depth, Nothing);

    // The first enabled camera whose object has the tag "MainCamera".
    static Ref<Camera> Main();
    // The enabled cameras, lowest depth first. Switch none on or off while walking it.
    static std::span<Camera* const> All();

    // Raised for each camera that really draws, after its renderers, to take 2D batches in world space.
    static Event<Camera&, Painter&>& Painting();
    // Raised just before this camera works out what it sees.
    Event<> Culling;

    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    LayerMask CullingMask() const { return m_CullingMask; }
    void SetCullingMask(LayerMask mask) { m_CullingMask = mask; }
    bool SeesLayer(int layer) const { return m_CullingMask.Contains(layer); }

    ClearMode GetClearMode() const { return m_ClearMode; }
    void SetClearMode(ClearMode mode) { m_ClearMode = mode; }
    Color BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }

    // Whether what it draws hides the whole screen, so that the cameras of a lower depth need not draw to it.
    bool CoversScreen() const { return m_CoversScreen; }
    void SetCoversScreen(bool covers) { m_CoversScreen = covers; }

    // Empty for the screen.
    const Ref<RenderTarget>& Target() const { return m_Target; }
    void SetTarget(const Ref<RenderTarget>& target) { m_Target = target; }
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // Vertical, in degrees.
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    bool IsOrthographic() const { return m_IsOrthographic; }
    void SetOrthographic(bool orthographic) { m_IsOrthographic = orthographic; }
    // Half the view's height.
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    float NearClip() const { return m_NearClip; }
    void SetNearClip(float distance) { m_NearClip = distance; }
    float FarClip() const { return m_FarClip; }
    void SetFarClip(float distance) { m_FarClip = distance; }

    // The widest that an outline may look, as a share of the view's height; 0 leaves each as wide as its material says.
    float WidestOutline() const { return m_WidestOutline; }
    void SetWidestOutline(float share) { m_WidestOutline = share; }

    // Whether it shows the bend and the fogs. An orthographic camera never does.
    bool HasAtmosphere() const { return m_HasAtmosphere && !m_IsOrthographic; }
    void SetHasAtmosphere(bool has) { m_HasAtmosphere = has; }

    // From view space, which looks along -Z, to clip space. One that is set holds until it is reset. Mat4 is indexed
    // [column][row].
    Mat4 Projection() const;
    void SetProjection(const Mat4& projection) { m_Projection = projection; }
    void ResetProjection() { m_Projection.reset(); }
    // To clip space from points relative to the camera, which stay precise however far it has travelled.
    Mat4 RelativeViewProjection() const;
    Frustum GetFrustum() const;

    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    Vec3 ScreenToViewportPoint(Vec3 point) const { return point / PixelScale(); }
    // These start on the near plane.
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const { return ViewportPointToRay(point / Vec2(PixelScale())); }

    // Draws now, enabled or not.
    void Render();

private:
    void OnActivated() override;
    void OnDeactivated() override;

    Vec3 PixelScale() const { return {PixelWidth(), PixelHeight(), 1}; }
    Vec3 ViewportToViewSpace(Vec3 point) const;

    float m_Depth = 0;
    LayerMask m_CullingMask = LayerMask::All();
    ClearMode m_ClearMode = ClearMode::Sky;
    Color m_BackgroundColor{0.55f, 0.75f, 0.95f};
    Ref<RenderTarget> m_Target;
    float m_FieldOfView = 60;
    bool m_IsOrthographic = false;
    float m_OrthographicSize = 5;
    float m_NearClip = 0.3f;
    float m_FarClip = 1000;
    bool m_HasAtmosphere = true;
    float m_WidestOutline = 0;
    bool m_CoversScreen = false;
    std::optional<Mat4> m_Projection;
};

}  // namespace engine
