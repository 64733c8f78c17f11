#pragma once

#include "engine/Engine.h"

namespace engine {

// A rectangle in its object's x-y plane: a widget's touch area, or what a Body2D bumps into. Casts do not see it.
class BoxCollider2D : public Component {
    TYPE(BoxCollider2D, Component);

public:
    // The active and enabled ones, oldest first. Switch none of them while walking it.
    static std::span<BoxCollider2D* const> Active();

    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }
    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 offset) { m_Offset = offset; }
    // Bodies pass through a trigger.
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool isTrigger) { m_IsTrigger = isTrigger; }

    Bounds WorldBounds() const;
    // How far along the ray it is crossed, from either side.
    std::optional<float> Raycast(const Ray& ray) const;

private:
    void OnActivated() override;
    void OnDeactivated() override;

    Vec2 m_Size{1};
    Vec2 m_Offset{0};
    bool m_IsTrigger = false;
};

}  // namespace engine
