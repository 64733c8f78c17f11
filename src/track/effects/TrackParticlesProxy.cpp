/*
 * Turns activation, trigger and collision events into plays of a named effect, when m_PlayEvents
 * includes the event. Play may also be called directly, whatever the flags say. All routes end in
 * the virtual Play, so the SFX variant adds its sound to each of them.
 */
#include "track/effects/TrackParticlesProxy.h"

#include "engine/render/DebugLines.h"
#include "track/effects/TrackParticleMgr.h"

namespace grumm {

DESCRIBE(TrackParticlesProxy)
{
    FIELD(m_TrackParticleName);
    FIELD(m_PlayInWorldSpace);
    FIELD(m_PlayEvents);
    METHOD(Play);
    METHOD(OnTriggerEnter);
    METHOD(OnCollisionEnter);
}

void TrackParticlesProxy::OnCreated()
{
    DebugLines::Gizmos().Subscribe(this, &TrackParticlesProxy::DrawGizmos);
}

void TrackParticlesProxy::PlayOn(eEvent event)
{
    // Flags of 3, Enable and TriggerEnter, let those two through and ignore collisions. Manual is
    // passed by none of the handlers, so alone it leaves only direct calls.
    if (HasAny(m_PlayEvents, event))
        Play();
}

void TrackParticlesProxy::Play()
{
    // Without a manager nothing plays, and a play that the manager refuses is ignored as well.
    const Ref<TrackParticleMgr> effects = TrackParticleMgr::Instance();
    Transform& own = GetTransform();
    if (effects && m_PlayInWorldSpace)
        effects->PlayAtPoint(m_TrackParticleName, own.Position(), own.Rotation());
    else if (effects)
        effects->PlayOnTransform(m_TrackParticleName, own, own.Position(), own.Rotation());
}

void TrackParticlesProxy::RunValidation()
{
    if (TrackParticleMgr::IsUnknownEffect(m_TrackParticleName))
        throw ValidationException("Unknown particles:" + m_TrackParticleName + " Add them to the TrackParticleMgr.",
                                  GetObject());
}

void TrackParticlesProxy::DrawGizmos() const
{
    // The subscription is made once, at creation, so a proxy that is inactive or disabled has to
    // be left out here.
    if (IsActiveAndEnabled())
        TrackParticleMgr::DrawGizmoParticlePlaceholder(GetTransform(), false);
}

DESCRIBE(TrackParticlesSFXProxy)
{
    FIELD(m_AudioClips);
    FIELD(m_AudioSource);
}

void TrackParticlesSFXProxy::Play()
{
    Super::Play();
    // Does not depend on the particles: the clip is requested even if no effect could be played.
    m_AudioClips.PlayClip(m_AudioSource);
}

}  // namespace grumm
