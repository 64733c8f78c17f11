/*
 * Timers that drive the active flag of other objects. The flicker alternates between a waiting
 * state and a toggling one, the flash runs one countdown through zero, and the random switch acts
 * only on activation.
 */
#include "base/behaviours/Switchers.h"

#include "engine/math/Random.h"

namespace grumm {

DESCRIBE(GenericFlicker)
{
    FIELD(_flickerDelayTime);
    FIELD(_flickerToggleTime);
    FIELD(_flickerToggleCount);
    FIELD(_target);
}

void GenericFlicker::OnFrame()
{
    m_Timer += Time::Delta();
    if (m_State == STATE::FLICKER) {
        if (m_Timer > _flickerToggleTime)
            Toggle();
    } else if (m_Timer >= _flickerDelayTime) {
        m_State = STATE::FLICKER;
        m_Timer = _flickerToggleTime;  // so that the first toggle comes in the next frame
        m_Toggles = 0;
    }
}

void GenericFlicker::Toggle()
{
    _target->SetActive(!_target->IsActiveInHierarchy());
    m_Timer = 0;
    // Counted after the toggle, so even a count of 0 toggles once. An odd count leaves the target
    // in the opposite state until the next burst.
    if (++m_Toggles >= _flickerToggleCount)
        m_State = STATE::DELAY;
}

DESCRIBE(RandomEnable)
{
    FIELD(enableChance);
    FIELD(targets);
}

void RandomEnable::OnActivated()
{
    // One draw decides for the whole list, so the targets never differ.
    const bool active = Random::Value() <= enableChance;
    for (const Ref<SceneObject>& target : targets) {
        if (target)
            target->SetActive(active);
    }
}

DESCRIBE(RandomFlash)
{
    FIELD(minTime);
    FIELD(maxTime);
    FIELD(duration);
    FIELD(target);
}

void RandomFlash::OnFrame()
{
    m_Countdown -= Time::Delta();
    // Above zero is the wait, below it the flash. A draw of 2 with a duration of 0.1 hides the
    // target for 2 seconds, then shows it until the countdown passes -0.1.
    target->SetActive(m_Countdown < 0);
    if (m_Countdown < -duration)
        DrawCountdown();
}

void RandomFlash::DrawCountdown()
{
    m_Countdown = Random::Range(minTime, maxTime);
}

}  // namespace grumm
