#pragma once

#include "kits/widgets/tween/Tweens.h"
#include "ui/framework/WidgetTypes.h"

namespace engine {
class Body2D;
}

namespace grumm {

// A score label that is thrown, hangs where it has got to, and flies away once it has been spotted. Its object needs a
// Body2D and tweens of position, scale and rotation.
class GrindScoreCarrier : public Component {
    TYPE(GrindScoreCarrier, Component);

public:
    // Throws it afresh.
    void ResetPhysics();
    void ApplyForce();
    // It flies away a second later.
    void SpotScore();
    void FinishAnimation();
    bool IsSpotted() const { return m_Spotted; }

    Ref<Transform> m_target;
    int m_score = 0;

private:
    void OnCreated() override;
    void OnFirstFrame() override { ResetPhysics(); }
    void OnFrame() override;

    Vec2 m_minVelocity{0};  // the range of the throw's force
    Vec2 m_maxVelocity{0};
    float m_physicsTime = 0;
    Ref<Transform> m_clone;  // its local position is the start

    Ref<Body2D> m_Body;
    Ref<TweenPosition> m_PositionTween;
    Ref<TweenScale> m_ScaleTween;
    Ref<TweenRotation> m_RotationTween;
    float m_Timer = 0;
    bool m_Ready = false;
    bool m_Spotted = false;
};

}  // namespace grumm
