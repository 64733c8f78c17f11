#pragma once

#include "Prelude.h"
#include "engine/audio/AudioSource.h"

namespace grumm {

// What the sound records share: the source on which their sound was last started. The pool hands that source on once
// it is free, and the record then steers whatever plays on it.
class BaseAudioPoolClip {
public:
    bool IsPlaying() const { return m_AudioSource && m_AudioSource->IsPlaying(); }
    void Stop();
    float Pitch() const { return m_AudioSource ? m_AudioSource->Pitch() : 1; }
    void SetPitch(float pitch);

protected:
    Ref<AudioSource> m_AudioSource;
};

// One sound with its settings, authored on whoever plays it: `{m_Clip: Core/Audio/Coin, m_Volume: 0.7}`. Playing gives
// the source that is used: the caller's or else a pooled one, and none when there is no clip, pool or free source.
class AudioPoolClip : public BaseAudioPoolClip {
public:
    RECORD(AudioPoolClip);

    float Length() const { return m_Clip ? m_Clip->Length() : 0; }
    Ref<AudioSource> PlayClip(const Ref<AudioSource>& source = {}, const Ref<AudioGroup>& group = {});
    // After `time` seconds of game time, in place of the record's own delay.
    Ref<AudioSource> PlayClipTimed(float time, const Ref<AudioSource>& source = {},
                                   const Ref<AudioGroup>& group = {}) const;

    Ref<AudioClip> m_Clip;
    Ref<AudioGroup> m_AudioMixerGroup;
    float m_Volume = 0.5f;
    float m_Pitch = 1;
    bool m_Loop = false;
    float m_Delay = 0;  // seconds of game time before every plain play
};

// Variants of a sound, of which one is played at random, never the same twice running.
class AudioPoolRandomClip : public BaseAudioPoolClip {
public:
    RECORD(AudioPoolRandomClip);

    // That of the first variant.
    float Length() const { return m_Clips.empty() ? 0 : m_Clips.front().Length(); }
    // The variant last played, while it still sounds; otherwise null.
    AudioPoolClip* CurrentClip();
    // Makes the random choice. Null without variants.
    AudioPoolClip* GetClip();

    Ref<AudioSource> PlayClip(const Ref<AudioSource>& source = {}, const Ref<AudioGroup>& group = {});
    Ref<AudioSource> PlayClipTimed(float time, const Ref<AudioSource>& source = {}, const Ref<AudioGroup>& group = {});

    Ref<AudioGroup> m_AudioMixerGroup;
    std::vector<AudioPoolClip> m_Clips;

private:
    AudioPoolClip& ChooseCurrentClip();

    size_t m_CurrentClip = SIZE_MAX;
    int m_LastPlayed = -1;
};

}  // namespace grumm
