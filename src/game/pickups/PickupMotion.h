#pragma once

#include "Prelude.h"
#include "engine/math/Curve.h"

// What makes a collectable catch the eye. Each goes on an object below the collectable's own, and plays its curves over
// time, so they should loop.
namespace grumm {

class PickupBob : public Component {
    TYPE(PickupBob, Component);

    void OnActivated() override { m_Time = 0; }
    void OnFrame() override;

    Curve m_YAxisCurve;
    Curve m_YRotCurve;  // in whole turns; optional
    float m_Time = 0;
};

// Faces the camera, and turns and pulses its child "Glowy_1".
class PickupGlow : public Component {
    TYPE(PickupGlow, Component);

    void OnActivated() override { m_Angle = m_Time = 0; }
    void OnFirstFrame() override { m_Glow = GetTransform().Find("Glowy_1"); }
    void OnFrame() override;
    void AnimateGlow();

    Curve m_ScaleCurve;
    bool m_useSpin = true;
    Ref<Transform> m_Glow;
    float m_Angle = 0;
    float m_Time = 0;
};

class PickupYRotate : public Component {
    TYPE(PickupYRotate, Component);

    void OnFrame() override;

    Curve m_YRotate;
    float m_YRotateScale = 5;  // degrees
    float m_Time = 0;
};

class PickupZRotate : public Component {
    TYPE(PickupZRotate, Component);

    void OnFrame() override;

    Curve m_ZRotate;
    float m_ZRotateScale = 5;  // degrees
    float m_Time = 0;
};

}  // namespace grumm
