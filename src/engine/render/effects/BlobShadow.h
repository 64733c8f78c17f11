#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A soft dark oval in its object's XZ plane, a little above it. It needs no material; one that it has tints it.
class BlobShadow final : public Renderer {
    TYPE(BlobShadow, Renderer);

public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) override;

private:
    Ref<Material> PlainMaterial() const override;

    Vec2 m_Size{1.6f};
    Color m_Color{0.08f, 0.06f, 0.16f, 0.45f};
};

}  // namespace engine
