/*
 * Each component keeps its own clock in m_Time, adds the frame time to it and writes a local pose
 * read from its curves. The whole vector is written, so axes without a curve are set to 0 each
 * frame and a pose set elsewhere does not last.
 */
#include "game/pickups/PickupMotion.h"

#include "engine/render/Camera.h"

namespace grumm {

DESCRIBE(PickupBob)
{
    FIELD(m_YAxisCurve);
    FIELD(m_YRotCurve);
}

void PickupBob::OnFrame()
{
    m_Time += Time::Delta();
    GetTransform().SetLocalPosition({0, m_YAxisCurve.Evaluate(m_Time), 0});
    // An empty curve leaves the rotation alone. Otherwise a value of 0.25 gives 90 degrees about
    // Y.
    if (!m_YRotCurve.IsEmpty())
        GetTransform().SetLocalEulerAngles({0, m_YRotCurve.Evaluate(m_Time) * 360, 0});
}

DESCRIBE(PickupGlow)
{
    FIELD(m_ScaleCurve);
    FIELD(m_useSpin);
}

void PickupGlow::OnFrame()
{
    if (const Ref<Camera> camera = Camera::Main())
        GetTransform().LookAt(camera->GetTransform().Position());
    if (m_Glow)
        AnimateGlow();
    m_Time += Time::Delta();
}

void PickupGlow::AnimateGlow()
{
    // Degrees a second, so a full turn takes 360 / 50 = 7.2 seconds.
    constexpr float kSpinSpeed = 50;
    if (m_useSpin) {
        const Vec3 angles = m_Glow->LocalEulerAngles();
        m_Glow->SetLocalEulerAngles({angles.x, angles.y, m_Angle});
        m_Angle += kSpinSpeed * Time::Delta();
    }
    m_Glow->SetLocalScale(Vec3(m_ScaleCurve.Evaluate(m_Time)));
}

DESCRIBE(PickupYRotate)
{
    FIELD(m_YRotate);
    FIELD(m_YRotateScale);
}

void PickupYRotate::OnFrame()
{
    m_Time += Time::Delta();
    GetTransform().SetLocalEulerAngles({0, m_YRotate.Evaluate(m_Time) * m_YRotateScale, 0});
}

DESCRIBE(PickupZRotate)
{
    FIELD(m_ZRotate);
    FIELD(m_ZRotateScale);
}

void PickupZRotate::OnFrame()
{
    m_Time += Time::Delta();
    GetTransform().SetLocalEulerAngles({0, 0, m_ZRotate.Evaluate(m_Time) * m_ZRotateScale});
}

}  // namespace grumm
