#pragma once

#include "base/Validation.h"
#include "presentation/audio/AudioPoolClip.h"

namespace engine {
class Collider;
}

namespace grumm {

// The sound of something on the track: played when it appears, or once in its life, as the hero comes near. On a source
// of its own it is silent while the game is paused, and carries less far once he has passed.
class PlayPoolSFX : public Component, public IValidatable {
    TYPE(PlayPoolSFX, Component);

public:
    ENUM(Mode, WhenEnabled, Timed);

    void RunValidation() override;

private:
    void OnActivated() override;
    void OnDeactivated() override { m_Audio.Stop(); }
    void OnFrame() override;
    void Play();

    AudioPoolRandomClip m_Audio;
    Ref<AudioSource> m_AudioSource;
    float m_MaxDistance = 50;
    float chanceToPlay = 1;  // on its own source
    Mode playMode = Mode::WhenEnabled;
    float targetTime = 1.75f;  // seconds before the hero arrives

    float m_Volume = 0;
    bool isGrummInRange = false;
};

// Plays one of its clips when something enters its trigger, or hits it.
class AudioTrigger : public Component, public IValidatable {
    TYPE(AudioTrigger, Component);

public:
    FLAGS(eEvent, WhenEnabled = 0, TriggerEntered = 1, CollisionEntered = 2);

    void Play();
    void RunValidation() override;

private:
    void OnTriggerEnter(const Ref<Collider>&) { PlayOn(eEvent::TriggerEntered); }
    void OnCollisionEnter(const Ref<Collider>&) { PlayOn(eEvent::CollisionEntered); }
    void PlayOn(eEvent event);

    Ref<AudioSource> m_AudioSource;
    std::vector<Ref<AudioClip>> m_RandomSFX;
    eEvent m_PlayEvents = eEvent::CollisionEntered;
};

// A sound for authored events to play.
class AudioPoolClipTrigger : public Component {
    TYPE(AudioPoolClipTrigger, Component);

public:
    void Play() { m_AudioPool.PlayClip(m_AudioSource); }

private:
    AudioPoolRandomClip m_AudioPool;
    Ref<AudioSource> m_AudioSource;  // a pooled one when empty
};

}  // namespace grumm
