/*
 * Moves one audio source from clip to clip by fades that advance once a frame. Requests are only
 * marked, and OnFrame acts on them, with a pending change going before a pause or a resume. The
 * source is faded to silence and stopped, and a later frame finds it idle and starts what is
 * queued.
 */
#include "presentation/music/MusicBehaviour.h"

namespace grumm {
namespace {

constexpr double kStartDelay = 0.5;

}  // namespace

DESCRIBE(MusicBehaviour)
{
    FIELD(m_FadeoutTime);
    FIELD(m_Music);
    FIELD(m_Ambient);
}

void MusicBehaviour::OnCreated()
{
    Super::OnCreated();
    m_MusicSource = GetComponent<AudioSource>();
}

void MusicBehaviour::OnFrame()
{
    if (!m_MusicSource)
        return;
    const bool isChanging = m_MusicOn ? m_Track.isPending : m_Loop.isPending;
    if (isChanging && m_MusicSource->IsPlaying())
        FadeOutForChange();
    else if (isChanging)
        PlayQueuedMusic();
    else if (m_PauseState == ePauseState::FadeOut)
        FadeOutForPause();
    else if (m_PauseState == ePauseState::FaneIn)
        FadeIn();
}

void MusicBehaviour::FadeOutForChange()
{
    // m_FadeoutTime is the time for a full volume of 1: at 2 seconds, a frame of 0.02 takes off
    // 0.01, and a clip at 0.5 is silent after 1 second.
    m_Volume = MoveTowards(m_Volume, 0, FadeDeltaTime());
    if (m_Volume > 0)
        MusicVolume();
    else
        m_MusicSource->Stop();
}

void MusicBehaviour::FadeOutForPause()
{
    m_Volume = MoveTowards(m_Volume, 0, FadeDeltaTime());
    if (m_Volume == 0) {
        m_MusicSource->Pause();
        m_PauseState = ePauseState::Normal;
    }
    MusicVolume();
}

void MusicBehaviour::FadeIn()
{
    m_Volume = std::min(m_Volume + FadeDeltaTime(), m_VolumeMax);
    if (m_Volume == m_VolumeMax)
        m_PauseState = ePauseState::Normal;
    MusicVolume();
}

void MusicBehaviour::PlayQueuedMusic()
{
    // With None queued nothing starts and the request stays pending, which keeps the silence.
    // Begin must not be reached then, as -1 is no index into the clips.
    if (m_MusicOn && m_Track.queued != Music::None)
        Start(m_Music.at(m_Track.Begin()), ePauseState::FaneIn);
    else if (!m_MusicOn && m_Loop.queued != eAmbient::None)
        Start(m_Ambient.at(m_Loop.Begin()), ePauseState::Normal);
}

void MusicBehaviour::Start(const AudioPoolClip& entry, ePauseState state)
{
    // The other kind's request loses its flag but keeps its queued id, which RequestAgain picks up
    // when the music switch is turned.
    m_Track.isPending = m_Loop.isPending = false;
    m_PauseState = state;
    m_VolumeMax = entry.m_Volume;
    m_Volume = state == ePauseState::FaneIn ? 0 : m_VolumeMax;
    MusicVolume();

    m_MusicSource->SetIgnoreListenerVolume(true);
    m_MusicSource->SetClip(entry.m_Clip);
    m_MusicSource->SetLoop(entry.m_Loop);
    m_MusicSource->PlayScheduled(AudioSource::ClockTime() + kStartDelay);
}

void MusicBehaviour::MusicVolume()
{
    if (m_MusicSource)
        m_MusicSource->SetVolume(m_MusicOn || m_SoundOn ? m_Volume : 0);
}

void MusicBehaviour::SetOnOff(bool on)
{
    m_MusicOn = on;
    if (!m_MusicSource)
        return;
    if (on) {
        m_Track.RequestAgain();
        // With the sound off the ambience was muted. Now that m_MusicOn is set its fade-out would
        // be heard, so it is cut instead.
        if (!m_SoundOn)
            m_MusicSource->Stop();
    } else {
        MusicVolume();
        m_Loop.RequestAgain();
    }
}

void MusicBehaviour::SetSoundOnOff(bool on)
{
    m_SoundOn = on;
    if (!m_MusicOn)
        MusicVolume();
}

void MusicBehaviour::PauseMusic(bool pause)
{
    if (!m_MusicSource)
        return;
    if (!pause)
        m_MusicSource->Play();
    m_PauseState = pause ? ePauseState::FadeOut : ePauseState::FaneIn;
}

}  // namespace grumm
