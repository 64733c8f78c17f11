#pragma once

#include "engine/core/Event.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class DrawList;
class Material;

// A component that cameras draw while it is active and enabled. A slot without a material is drawn plain.
class Renderer : public Component {
    TYPE(Renderer, Component);

public:
    // The renderers that are active and enabled, in no particular order.
    static std::span<Renderer* const> All();

    // A change to a shared material shows on everything that uses it.
    const std::vector<Ref<Material>>& SharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { m_Materials = std::move(materials); }
    Ref<Material> SharedMaterial(size_t slot = 0) const;
    void SetSharedMaterial(const Ref<Material>& material, size_t slot = 0);

    // These first put a copy in the place of each material that is not yet this renderer's own.
    Ref<Material> OwnMaterial(size_t slot = 0);
    const std::vector<Ref<Material>>& OwnMaterials();

    // Around what it draws, before the world's bend.
    virtual Bounds WorldBounds() const = 0;
    // Whether any enabled camera sees it.
    bool IsVisible() const;

    // Raised when a frame is drawn, surface or none. Being switched off makes a visible renderer invisible at once.
    Event<>& BecameVisible() { return Watched().becameVisible; }
    Event<>& BecameInvisible() { return Watched().becameInvisible; }
    // Raised for each camera that sees it, after that camera has culled and before it draws.
    Event<Camera&>& WillRender() { return Watched().willRender; }

    // Adds what it draws to a camera's list.
    virtual void Submit(DrawList& list) = 0;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

    // What is drawn for a slot without a material.
    virtual Ref<Material> PlainMaterial() const;
    Material& MaterialToDraw(size_t slot) const;

private:
    friend class Visibility;

    struct Watch {
        Event<> becameVisible;
        Event<> becameInvisible;
        Event<Camera&> willRender;
        bool isVisible = false;
        bool isSeen = false;  // by a camera of this frame
    };

    Watch& Watched();

    std::vector<Ref<Material>> m_Materials;
    std::vector<Ref<Material>> m_Copies;
    std::unique_ptr<Watch> m_Watch;
    size_t m_Index = 0;
};

}  // namespace engine
