/*
 * Drives particle systems from the activation, frame and visibility callbacks of the object they
 * stand on. ParticleAutoDestruct polls in a routine and ends in the virtual OnParticlesGone, which
 * OneShotEffect extends. The others step, stop or replay their systems directly.
 */
#include "track/effects/ParticleBehaviours.h"

#include "engine/math/Random.h"

#include "engine/render/effects/ParticleSystem.h"

namespace grumm {

DESCRIBE(ParticleAutoDestruct)
{
    FIELD(m_Parent);
}

Routine ParticleAutoDestruct::CheckIfAlive()
{
    // Without a particle system on this same object the routine ends here, and the object is not
    // hidden.
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system)
        co_return;
    // The wait comes before the first test, so the object stays for at least one interval even if
    // nothing is alive at the start.
    do
        co_yield Wait::Seconds(0.5f);
    while (system->IsAlive());
    OnParticlesGone();
}

void ParticleAutoDestruct::OnParticlesGone()
{
    (m_Parent ? *m_Parent : GetObject()).SetActive(false);
}

DESCRIBE(OneShotEffect)
{
    FIELD(m_OnlyDeactivate);
}

void OneShotEffect::OnParticlesGone()
{
    Super::OnParticlesGone();
    // The base has hidden m_Parent if that is set, but what is destroyed is this component's own
    // object.
    if (!m_OnlyDeactivate)
        Destroy(GetObject());
}

DESCRIBE(UnscaledTimeParticles)
{
    FIELD(speed);
}

void UnscaledTimeParticles::OnCreated()
{
    // Gathered once, with inactive ones included. Systems added below the object later are not
    // stepped.
    m_Systems = GetComponentsInChildren<ParticleSystem>(Inactive::Include);
}

void UnscaledTimeParticles::OnFrame()
{
    // The list holds the children too, which would otherwise be stepped once more for each system above them.
    for (const Ref<ParticleSystem>& system : m_Systems)
        system->Simulate(Time::UnscaledDelta() * speed, WithChildren::No);
}

DESCRIBE(EndParticles) {}

void EndParticles::OnCreated()
{
    GetComponent<ParticleSystem>()->BecameInvisible().Subscribe(this, &EndParticles::OnBecameInvisible);
}

void EndParticles::OnBecameInvisible()
{
    GetComponent<ParticleSystem>()->Stop();
}

DESCRIBE(RandomParticlePlay)
{
    FIELD(awakeChance);
    FIELD(playSfx);
    FIELD(audioSource);
    FIELD(minPlayTime);
    FIELD(maxPlayTime);
}

void RandomParticlePlay::OnActivated()
{
    // With a chance of 0.25, a draw of 0.6 hides the object and a draw of 0.1 lets it stay.
    if (awakeChance < Random::Value())
        GetObject().SetActive(false);
    else
        m_Countdown = Random::Range(minPlayTime, maxPlayTime);
}

void RandomParticlePlay::OnFrame()
{
    m_Countdown -= Time::Delta();
    if (m_Countdown >= 0)
        return;
    // Drawn afresh for each interval. The time by which the last one was overrun is not carried
    // over.
    m_Countdown = Random::Range(minPlayTime, maxPlayTime);
    GetComponent<ParticleSystem>()->Play();
    playSfx.PlayClip(audioSource);
}

void RandomParticlePlay::RunValidation()
{
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        // Such a system would start on activation, ahead of the countdown and without the sound.
        if (system->PlaysOnAwake())
            throw ValidationException("Expected particle systems to be played manually, not on awake! " + Name(),
                                      GetObject());
    }
}

}  // namespace grumm
