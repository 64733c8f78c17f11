#pragma once

#include "base/Validation.h"
#include "engine/physics/Collider.h"
#include "presentation/audio/AudioPoolClip.h"

namespace grumm {

// Plays one of TrackParticleMgr's effects at its own pose, so that a template need not carry the particles.
class TrackParticlesProxy : public Component, public IValidatable {
    TYPE(TrackParticlesProxy, Component);

public:
    FLAGS(eEvent, Enable = 1, TriggerEnter = 2, CollisionEnter = 4, Manual = 8);

    virtual void Play();
    void RunValidation() override;

private:
    void OnCreated() override;
    void OnActivated() override { PlayOn(eEvent::Enable); }
    void OnTriggerEnter(const Ref<Collider>&) { PlayOn(eEvent::TriggerEnter); }
    void OnCollisionEnter(const Ref<Collider>&) { PlayOn(eEvent::CollisionEnter); }
    void PlayOn(eEvent event);
    void DrawGizmos() const;

    std::string m_TrackParticleName;
    bool m_PlayInWorldSpace = false;  // or else the effect moves with the proxy
    eEvent m_PlayEvents = eEvent::Manual;
};

class TrackParticlesSFXProxy : public TrackParticlesProxy {
    TYPE(TrackParticlesSFXProxy, TrackParticlesProxy);

public:
    void Play() override;

private:
    AudioPoolRandomClip m_AudioClips;
    Ref<AudioSource> m_AudioSource;
};

}  // namespace grumm
