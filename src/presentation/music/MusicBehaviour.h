#pragma once

#include "base/SingletonComponent.h"
#include "presentation/audio/AudioPoolClip.h"

namespace grumm {

// Plays the requested track on the audio source of its own object or, while music is off, the requested ambient loop.
// What is playing fades out first, on unscaled time, and only the last request made meanwhile starts.
class MusicBehaviour : public SingletonComponent<MusicBehaviour> {
    TYPE(MusicBehaviour, SingletonComponent<MusicBehaviour>);

public:
    ENUM(Music, None = -1, Menu, Transition, Boss, Theme0, Theme1);
    ENUM(eAmbient, None = -1, Menu, Transition, Boss, Theme0, Theme1);
    ENUM(ePauseState, FaneIn, Normal, FadeOut);

    // The one that was last started. Requesting None asks for silence.
    Music playing() const { return m_Track.current; }
    void SetPlaying(Music music) { m_Track.Request(music); }
    eAmbient PlayingAmbient() const { return m_Loop.current; }
    void SetPlayingAmbient(eAmbient ambient) { m_Loop.Request(ambient); }

    // The music switch, and the sound switch, which only the ambience heeds.
    bool OnOff() const { return m_MusicOn; }
    void SetOnOff(bool on);
    void SetSoundOnOff(bool on);

    // Fades out and pauses, or resumes and fades in.
    void PauseMusic(bool pause);
    float FadeDeltaTime() const { return Time::UnscaledDelta() / m_FadeoutTime; }

private:
    // What plays, and what is to follow it.
    template <class Id>
    struct Requests {
        void Request(Id id)
        {
            if (id == current && !isPending)
                return;
            isPending = true;
            queued = id;
        }
        void RequestAgain()
        {
            isPending = true;
            if (queued == Id::None)
                queued = current;
        }
        size_t Begin() { return size_t(current = std::exchange(queued, Id::None)); }

        Id current = Id::None;
        Id queued = Id::None;
        bool isPending = false;
    };

    void OnCreated() override;
    void OnFrame() override;
    void FadeOutForChange();
    void FadeOutForPause();
    void FadeIn();
    void PlayQueuedMusic();
    void Start(const AudioPoolClip& entry, ePauseState state);
    void MusicVolume();

    float m_FadeoutTime = 1;
    std::vector<AudioPoolClip> m_Music;
    std::vector<AudioPoolClip> m_Ambient;

    Ref<AudioSource> m_MusicSource;
    float m_Volume = 0;
    float m_VolumeMax = 0;
    Requests<Music> m_Track;
    Requests<eAmbient> m_Loop;
    bool m_MusicOn = true;
    bool m_SoundOn = true;
    ePauseState m_PauseState = ePauseState::Normal;
};

}  // namespace grumm
