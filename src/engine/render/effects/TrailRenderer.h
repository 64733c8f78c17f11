#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon, facing the camera, along the way that its object has lately come. Width, colour and U run from 0 at the
// object to 1 at the tail.
class TrailRenderer final : public Renderer {
    TYPE(TrailRenderer, Renderer);

public:
    // How many seconds a point lasts. With none, the trail is gone by the next frame.
    float TrailTime() const { return m_Time; }
    void SetTrailTime(float seconds) { m_Time = seconds; }
    void Clear() { m_Points.clear(); }
    int PointCount() const { return static_cast<int>(m_Points.size()); }

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) override;

private:
    struct Point {
        Vec3 position;
        double time;
    };

    void OnDeactivated() override;
    void OnLateFrame() override;
    Ref<Material> PlainMaterial() const override;

    float m_Time = 0.5f;
    float m_Width = 0.5f;
    Curve m_WidthOverLength = Curve::Linear(0, 1, 1, 0);
    Gradient m_Color{Color::White(), Color::White().WithAlpha(0)};
    float m_MinVertexDistance = 0.2f;

    std::vector<Point> m_Points;  // oldest first; the last follows the object
};

}  // namespace engine
