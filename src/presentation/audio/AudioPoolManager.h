#pragma once

#include "base/SingletonComponent.h"
#include "presentation/audio/AudioPoolClip.h"

namespace grumm {

// The fixed set of 2D sources on which nearly every sound but the music plays. With all of them busy, a sound is
// dropped. Each play gives the source that it uses, or none.
class AudioPoolManager : public SingletonComponent<AudioPoolManager> {
    TYPE(AudioPoolManager, SingletonComponent<AudioPoolManager>);

public:
    Ref<AudioSource> PlayClip(const AudioPoolClip& poolClip, const Ref<AudioSource>& source = {},
                              const Ref<AudioGroup>& group = {});
    Ref<AudioSource> PlayClip(const Ref<AudioClip>& clip, float volume, float pitch, bool loop,
                              const Ref<AudioSource>& source = {}, const Ref<AudioGroup>& group = {});
    // After `time` seconds of game time. The source is reserved from now on.
    Ref<AudioSource> PlayClipTimed(const AudioPoolClip& poolClip, const Ref<AudioSource>& source,
                                   const Ref<AudioGroup>& group, float time);

    // Holds the pooled sources that are playing, and lets exactly those go on. A held source counts as free.
    void Pause();
    void UnPause();

private:
    // It has its own copy of the record, whose owner may be gone when the time comes.
    struct AudioPoolClipTimed {
        AudioPoolClip m_AudioPoolClip;
        float m_Time;
        Ref<AudioSource> m_AudioSource;
        Ref<AudioGroup> m_AudioMixerGroup;
    };

    void OnCreated() override;
    void OnFrame() override;
    // Reserves what it finds.
    Ref<AudioSource> FindAudioSource();

    Ref<Transform> m_PositionTracking;
    int m_PreLoatCount = 16;
    std::vector<Ref<AudioSource>> m_AudiosSourceStack;
    std::vector<Ref<AudioSource>> m_ReservedAudiosSourceStack;
    std::vector<AudioPoolClipTimed> m_TimedAudio;
    std::vector<Ref<AudioSource>> m_RestoreOnUnpause;
};

}  // namespace grumm
