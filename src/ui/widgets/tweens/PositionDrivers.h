#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Moves objects along a curve over the real time since the start, so that all with one curve move in step.
class GlobalTweenPosition : public Component {
    TYPE(GlobalTweenPosition, Component);

private:
    void OnCreated() override;
    void OnFrame() override;

    Vec3 Start = kZero;
    Vec3 End = kZero;
    std::vector<Ref<Transform>> Targets;  // its own object, unless authored
    Curve AnimCurve;
};

// Keeps one end of a position tween on a moving object.
class TweenPositionTransformAnchor : public Component {
    TYPE(TweenPositionTransformAnchor, Component);

public:
    void SetTarget(const Ref<Transform>& anchor) { m_Transform = anchor; }
    void SetTween(const Ref<TweenPosition>& tween) { m_Tween = tween; }

private:
    void OnFrame() override;

    Ref<TweenPosition> m_Tween;
    Ref<Transform> m_Transform;
    bool m_SetValueFrom = false;  // its start, in place of its end
    bool m_UseLocalPosition = false;
    Vec3 m_Offset = kZero;
};

}  // namespace grumm
