#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// Plays a clip, and any number of one-shots over it, while it is active and enabled. It ignores the time scale. It
// keeps its own time by the frames, so the game behaves the same whether or not there is a device to hear it on.
class AudioSource : public Component {
    TYPE(AudioSource, Component);

public:
    // The audio clock, in seconds, for PlayScheduled.
    static double ClockTime();

    const Ref<AudioClip>& Clip() const { return m_Clip; }
    // Ends what was playing or paused, but for the one-shots.
    void SetClip(const Ref<AudioClip>& clip);
    const Ref<AudioGroup>& Group() const { return m_Group; }
    void SetGroup(const Ref<AudioGroup>& group) { m_Group = group; }

    float Volume() const { return m_Volume; }
    void SetVolume(float volume) { m_Volume = Clamp01(volume); }
    // Also the speed. At 0 or below, the sound stands still.
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    bool Loops() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    void SetIgnoreListenerVolume(bool ignore) { m_IgnoreListenerVolume = ignore; }

    // 0 is heard the same everywhere. At 1 it is panned, and fades from the least distance to silence at the greatest.
    float SpatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float blend) { m_SpatialBlend = Clamp01(blend); }
    float MaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance) { m_MaxDistance = distance; }

    // Continues a paused clip; otherwise starts it afresh.
    void Play();
    // Starts it afresh at that time of the audio clock. It counts as playing while it waits.
    void PlayScheduled(double clockTime);
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1);
    // These three take the one-shots along.
    void Pause();
    void UnPause() { m_IsPaused = false; }
    void Stop();

    // False while paused.
    bool IsPlaying() const { return !m_IsPaused && !m_Playbacks.empty(); }

private:
    friend class AudioSystem;

    struct Playback {
        float length;
        float volumeScale;
        bool isOneShot;
        double delay;
        double position = 0;
        uint64_t voice = 0;
    };

    void OnActivated() override;
    void OnDeactivated() override;

    void Begin(AudioClip& clip, Playback playback);
    void End(bool oneShotsToo);
    void Advance(float elapsed);
    bool Repeats(const Playback& playback) const { return m_Loop && !playback.isOneShot; }
    float Rate() const { return m_Pitch > 0 ? m_Pitch : 0; }
    Vec2 Gain() const;
    Vec2 SpatialGain() const;

    Ref<AudioClip> m_Clip;
    Ref<AudioGroup> m_Group;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_PlayOnActivation = false;
    bool m_IgnoreListenerVolume = false;
    float m_SpatialBlend = 0;
    float m_MinDistance = 1;
    float m_MaxDistance = 50;

    std::vector<Playback> m_Playbacks;
    bool m_IsPaused = false;
};

}  // namespace engine
