#pragma once

#include "Prelude.h"

namespace kits {

// For a component that wants the pointer's events. They reach every such component on the object of the touch box or
// collider that was hit, enabled or not, as long as the object is active. Pointer tells the details meanwhile.
class PointerListener {
public:
    virtual void OnHover(bool /*isOver*/) {}
    // The release goes to whoever got the press, wherever the pointer is by then.
    virtual void OnPress(bool /*isDown*/) {}
    // An object is selected from a press on it until a press elsewhere.
    virtual void OnSelect(bool /*isSelected*/) {}
    // After a release over the object that was pressed.
    virtual void OnClick() {}
    // After the second of two quick clicks.
    virtual void OnDoubleClick() {}
    virtual void OnDragStart() {}
    // In pixels.
    virtual void OnDrag(Vec2 /*delta*/) {}
    virtual void OnDragEnd() {}
    // A notch of the wheel is 0.5, positive away from the player.
    virtual void OnScroll(float /*delta*/) {}

protected:
    ~PointerListener() = default;
};

// Adds a BoxCollider2D, unless the object has one or a collider.
void EnsureTouchBox(SceneObject& object);

// The base of listeners that are of no use without a touch box, and so bring their own.
template <class Base = Component>
class Touchable : public Base, public PointerListener {
protected:
    void OnLoaded() override
    {
        Base::OnLoaded();
        EnsureTouchBox(this->GetObject());
    }
    void OnCreated() override
    {
        Base::OnCreated();
        EnsureTouchBox(this->GetObject());
    }
};

}  // namespace kits
