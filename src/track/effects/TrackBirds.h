#pragma once

#include "base/Validation.h"
#include "presentation/audio/AudioPoolClip.h"

namespace engine {
class AnimationPlayer;
class ParticleSystem;
}  // namespace engine

namespace grumm {

// A flock that idles until the hero comes near, and takes off the faster the faster he is.
class TrackBirds : public Component, public IValidatable {
    TYPE(TrackBirds, Component);

public:
    void RunValidation() override;

private:
    void OnActivated() override { m_Waiting = true; }
    void OnFrame() override;
    void TakeOff(float pace);
    void ExpectClip(std::string_view role, const std::string& clip) const;

    Ref<AnimationPlayer> m_TargetAnimation;
    std::string m_LoopingAnimation;
    std::string m_FlyAnimation;
    Ref<ParticleSystem> m_Particles;  // optional
    float m_FlyAnimationSpeedMin = 1;
    float m_FlyAnimationSpeedMax = 1.5f;
    AudioPoolRandomClip m_Audio;
    Ref<AudioSource> m_AudioSource;
    float m_TriggerDistance = 0;

    bool m_Waiting = true;
};

}  // namespace grumm
