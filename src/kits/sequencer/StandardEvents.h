#pragma once

#include "kits/sequencer/SequenceEvent.h"

namespace engine {
class AnimationPlayer;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace kits {

// Calls a method by name.
class CallEvent : public SequenceEvent {
    TYPE(CallEvent, SequenceEvent);

    bool FiresWhenSkipped() const override { return m_FireWhenSkipped; }
    void OnFired() override { m_Call(); }

    BoundCall m_Call;
    bool m_FireWhenSkipped = false;
};

// Switches an object on or off: for good, or with a duration for that long.
class ActivateEvent : public SequenceEvent {
    TYPE(ActivateEvent, SequenceEvent);

    bool FiresWhenSkipped() const override { return true; }
    void OnFired() override;
    void OnEnded() override;
    void OnStopped() override { OnEnded(); }
    void OnUndone() override { m_Target->SetActive(m_WasActive); }

    Ref<SceneObject> m_Target;
    bool m_Active = true;
    bool m_WasActive = false;
};

// Starts a clip of a player, in step with the sequence. It then runs by itself, so an idle goes on through a pause.
class ClipEvent : public SequenceEvent {
    TYPE(ClipEvent, SequenceEvent);

    bool FiresWhenSkipped() const override { return true; }
    void OnFired() override;
    void OnCaughtUp(float secondsLate) override;

    Ref<AnimationPlayer> m_Player;
    std::string m_Clip;
    float m_Fade = 0;
};

// Plays a sound once, on a source.
class SoundEvent : public SequenceEvent {
    TYPE(SoundEvent, SequenceEvent);

    void OnFired() override;

    Ref<AudioSource> m_Source;
    Ref<AudioClip> m_Clip;
    float m_Volume = 1;
};

}  // namespace kits
