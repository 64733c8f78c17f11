#pragma once

#include "kits/widgets/input/PointerListener.h"

namespace kits {

// Lets the player pull a copy of its object out of a list. The copy follows the pointer over everything else, and is
// destroyed when it is let go.
class DragDropItem : public Touchable<> {
    TYPE(DragDropItem, Component);

public:
    // The way in which a drag has to begin; others are left to the list.
    ENUM(Restriction, None, Horizontal, Vertical);

    // Whether this is a copy on its way.
    bool IsDragged() const { return bool(m_Carrier); }

protected:
    // On the original: makes the copy and hands it the touch.
    virtual void StartDragging();
    // On the copy. The surface is what lies under the pointer, if anything.
    virtual void OnDragDropStart();
    virtual void OnDragDropRelease(const Ref<SceneObject>& surface);

    void OnDragStart() override;
    void OnDrag(Vec2) override;
    void OnPress(bool isDown) override;

private:
    Ref<SceneObject> MakeCarrier() const;

    Restriction m_Restriction = Restriction::None;
    Ref<SceneObject> m_Carrier;
    Vec3 m_Grip = kZero;  // from the pointer to the object, in the world
};

}  // namespace kits
