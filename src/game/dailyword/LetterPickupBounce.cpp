/*
 * Turns a text letter towards the camera and moves its first child by two curves. Both curves are
 * read at m_Time, which restarts on each activation and advances only while a camera is known.
 */
#include "game/dailyword/LetterPickupBounce.h"

#include "engine/render/Camera.h"
#include "kits/widgets/display/Label.h"

namespace grumm {

namespace {

// Shared by the letters, so the main camera is looked up only while this is empty.
Static<Ref<Transform>> s_Camera;

}  // namespace

DESCRIBE(LetterPickupBounce)
{
    FIELD(m_YBounce);
    FIELD(m_ZRotate);
    FIELD(m_YBounceScale);
    FIELD(m_ZRotateScale);
}

void LetterPickupBounce::SetLetter(char letter)
{
    // The length is given because a lone char has no terminator.
    m_Foreground->SetText({&letter, 1});
    m_Background->SetText({&letter, 1});
}

void LetterPickupBounce::OnCreated()
{
    m_Bobber = GetTransform().Child(0);
    m_Foreground = GetTransform().FindDescendant("Foreground")->GetComponent<Label>();
    m_Background = GetTransform().FindDescendant("Background")->GetComponent<Label>();
}

void LetterPickupBounce::OnFirstFrame()
{
    if (const Ref<Camera> camera = *s_Camera ? nullptr : Camera::Main())
        *s_Camera = camera->GetTransform();
}

void LetterPickupBounce::OnFrame()
{
    if (!*s_Camera)
        return;
    // The direction runs from the camera to the letter, so the letter's forward axis points away
    // from the viewer.
    GetTransform().SetRotation(LookRotation(GetTransform().Position() - (*s_Camera)->Position()));

    Vec3 position = m_Bobber->LocalPosition();
    // Only y is replaced: a curve value of 0.5 at a scale of 0.2 lifts the child by 0.1.
    position.y = m_YBounce.Evaluate(m_Time) * m_YBounceScale;
    m_Bobber->SetLocalPosition(position);
    m_Bobber->SetLocalEulerAngles({0, 0, m_ZRotate.Evaluate(m_Time) * m_ZRotateScale});
    m_Time += Time::Delta();
}

}  // namespace grumm
