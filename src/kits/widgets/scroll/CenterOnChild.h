#pragma once

#include "Prelude.h"

namespace kits {

class ScrollCore;

// Makes the scroll view at or above its object rest with one of this object's children in the middle of the window. It
// does so when it is enabled and after each drag.
class CenterOnChild : public Component {
    TYPE(CenterOnChild, Component);

public:
    // Raised when it sets out for a child (empty when there is none), and when it has arrived.
    Event<const Ref<SceneObject>&> Centering;
    Event<> Finished;

    const Ref<SceneObject>& CenteredObject() const { return m_Centered; }
    // A drag longer than this many units turns the page, even when the old one is still the nearest. 0 for never.
    float NextPageThreshold() const { return m_NextPageThreshold; }

    // Springs to the active child that the momentum would bring nearest to the middle.
    void Recenter();
    // Springs to any object in the view.
    void CenterOn(const Ref<Transform>& target);

private:
    void OnActivated() override;
    void OnFirstFrame() override;

    Transform* NearestChild(const ScrollCore& view, Vec2 point, Vec2 onSide = Vec2(0)) const;
    Vec2 PageTurn(const ScrollCore& view) const;
    void Arrive() { Finished.Raise(); }

    float m_SpringStrength = 8;
    float m_NextPageThreshold = 0;
    Ref<SceneObject> m_Centered;
    bool m_HasStarted = false;
};

}  // namespace kits
