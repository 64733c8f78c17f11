/*
 * Registers the fields of four sequence events and carries out the switch, the clip start and the
 * sound when they fire.
 */
#include "kits/sequencer/StandardEvents.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"

namespace kits {

DESCRIBE(CallEvent)
{
    FIELD(m_Call);
    FIELD(m_FireWhenSkipped);
}
DESCRIBE(ActivateEvent)
{
    FIELD(m_Target);
    FIELD(m_Active);
}
DESCRIBE(ClipEvent)
{
    FIELD(m_Player);
    FIELD(m_Clip);
    FIELD(m_Fade);
}
DESCRIBE(SoundEvent)
{
    FIELD(m_Source);
    FIELD(m_Clip);
    FIELD(m_Volume);
}

void ActivateEvent::OnFired()
{
    m_WasActive = m_Target->IsActiveSelf();
    m_Target->SetActive(m_Active);
}

// OnStopped comes here too. A switch without a duration is meant to last, so it is left alone.
// Otherwise the target gets the opposite of m_Active, while the state found at firing serves only
// OnUndone.
void ActivateEvent::OnEnded()
{
    if (Duration() > 0)
        m_Target->SetActive(!m_Active);
}

void ClipEvent::OnFired()
{
    m_Player->Rewind(m_Clip);
    if (!m_Player->CrossFade(m_Clip, m_Fade))
        throw ContentError(m_Player->DebugName() + " has no clip " + m_Clip);
    m_Player->Sample();
}

void ClipEvent::OnCaughtUp(float secondsLate)
{
    if (!m_Player->Play(m_Clip))
        return;
    const Ref<AnimationState> state = m_Player->State(m_Clip);
    // A clip at speed 2 that is 0.5 s late starts 1 s in.
    state->SetTime(secondsLate * state->Speed());
    m_Player->Sample();
}

void SoundEvent::OnFired()
{
    m_Source->PlayOneShot(m_Clip, m_Volume);
}

}  // namespace kits
