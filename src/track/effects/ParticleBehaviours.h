#pragma once

#include "base/Validation.h"
#include "presentation/audio/AudioPoolClip.h"

namespace engine {
class ParticleSystem;
}

// Small components that stand beside a particle system, and start or end it.
namespace grumm {

// Hides an object once the particles have died out.
class ParticleAutoDestruct : public Component {
    TYPE(ParticleAutoDestruct, Component);

protected:
    virtual void OnParticlesGone();

private:
    void OnActivated() override { StartRoutine(CheckIfAlive()); }
    Routine CheckIfAlive();

    Ref<SceneObject> m_Parent;  // its own, unless set
};

// For an effect that is made for one use: it destroys its object in the end. Nothing pooled may do that.
class OneShotEffect : public ParticleAutoDestruct {
    TYPE(OneShotEffect, ParticleAutoDestruct);

public:
    bool m_OnlyDeactivate = false;

private:
    void OnParticlesGone() override;
};

// Keeps the particles on and below its object going while the game is paused.
class UnscaledTimeParticles : public Component {
    TYPE(UnscaledTimeParticles, Component);

    void OnCreated() override;
    void OnFrame() override;

    float speed = 1;
    std::vector<Ref<ParticleSystem>> m_Systems;
};

// Stops the particles when no camera sees them any more.
class EndParticles : public Component {
    TYPE(EndParticles, Component);

    void OnCreated() override;
    void OnBecameInvisible();
};

// Plays the particles, with a sound, at random intervals. By chance it does not appear at all.
class RandomParticlePlay : public Component, public IValidatable {
    TYPE(RandomParticlePlay, Component);

public:
    void RunValidation() override;

private:
    void OnActivated() override;
    void OnFrame() override;

    float awakeChance = 1;
    AudioPoolRandomClip playSfx;
    Ref<AudioSource> audioSource;
    float minPlayTime = 1;
    float maxPlayTime = 5;

    float m_Countdown = 0;
};

}  // namespace grumm
