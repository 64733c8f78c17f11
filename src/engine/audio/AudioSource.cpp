/*
 * Keeps a list of playbacks for each source and moves them on by frame time, while a mixer makes
 * them heard if the host has a device. A sound starts in Begin, which asks the shared AudioSystem
 * for a voice; from then on the system's frame task steers that voice with the source's present
 * gain, rate and pause. Whether a source is playing is decided by its playbacks, not by the mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Host.h"

namespace engine {

// Moves the active sources on once a frame, and has the mixer follow them when the host has a device.
class AudioSystem {
public:
    using Playback = AudioSource::Playback;

    AudioSystem()
    {
        // The mixer is made here, at the device's own rate. Without a device it stays empty, and
        // the voice methods below do nothing.
        if (m_Output)
            m_Output->SetFeed(&m_Mixer.emplace(m_Output->SampleRate()));
    }

    ~AudioSystem()
    {
        // The device must let go of the mixer before the members are destroyed, as it may draw
        // from another thread.
        if (m_Output)
            m_Output->SetFeed(nullptr);
    }

    double Clock() const { return m_Clock; }
    void Add(AudioSource& source) { m_Sources.push_back(&source); }
    void Remove(AudioSource& source) { std::erase(m_Sources, &source); }

    void StartVoice(const AudioSource& source, AudioClip& clip, Playback& playback)
    {
        // The voice is written into the caller's playback, so Begin must call this before it
        // copies the playback into its list.
        if (m_Mixer)
            playback.voice = m_Mixer->Start(clip.Decoded(), ControlsOf(source, playback), playback.delay);
    }

    void StopVoice(const Playback& playback)
    {
        if (m_Mixer)
            m_Mixer->Stop(playback.voice);
    }

    void Advance()
    {
        if (m_Mixer)
            m_Mixer->Pump();
        m_Clock += Time::UnscaledDelta();
        for (AudioSource* source : m_Sources) {
            // Steering comes first because Advance may erase a playback that has run out, and its
            // voice can't be steered after that.
            SteerVoices(*source);
            source->Advance(Time::UnscaledDelta());
        }
    }

private:
    static Mixer::Controls ControlsOf(const AudioSource& source, const Playback& playback)
    {
        const bool standsStill = source.m_IsPaused || source.Rate() == 0;
        return {source.Gain() * playback.volumeScale, source.Rate(), source.Repeats(playback), standsStill};
    }

    void SteerVoices(const AudioSource& source)
    {
        if (!m_Mixer)
            return;
        for (const Playback& playback : source.m_Playbacks)
            m_Mixer->Steer(playback.voice, ControlsOf(source, playback));
    }

    AudioOutput* const m_Output = Host::Find<AudioOutput>();
    std::optional<Mixer> m_Mixer;
    std::vector<AudioSource*> m_Sources;
    double m_Clock = 0;
};

namespace {

// How much the far ear loses of a sound that is wholly to one side.
constexpr float kPanDepth = 0.7f;
constexpr size_t kUsualPlaybackCount = 4;

Static<AudioSystem> s_System;
const FrameTask kAdvance("Audio", FrameTask::Phase::End, [] { s_System->Advance(); });

}  // namespace

DESCRIBE(AudioSource)
{
    FIELD(m_Clip);
    FIELD(m_Group);
    FIELD(m_Volume);
    FIELD(m_Pitch);
    FIELD(m_Loop);
    FIELD(m_PlayOnActivation);
    FIELD(m_IgnoreListenerVolume);
    FIELD(m_SpatialBlend);
    FIELD(m_MinDistance);
    FIELD(m_MaxDistance);
    METHOD(Play);
    METHOD(Stop);
}

double AudioSource::ClockTime()
{
    return s_System->Clock();
}

void AudioSource::SetClip(const Ref<AudioClip>& clip)
{
    End(false);
    m_Clip = clip;
}

void AudioSource::Play()
{
    // An empty list also satisfies all_of, so a paused source with no clip under way, or with
    // one-shots alone, starts its clip afresh.
    if (m_IsPaused && !std::ranges::all_of(m_Playbacks, &Playback::isOneShot))
        UnPause();
    else
        PlayScheduled(ClockTime());
}

void AudioSource::PlayScheduled(double clockTime)
{
    End(false);
    // A time already past gives no delay: at clock 10, a time of 12 waits 2 seconds and a time of
    // 9 starts at once.
    if (m_Clip)
        Begin(*m_Clip, {m_Clip->Length(), 1, false, std::max(0.0, clockTime - ClockTime())});
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale)
{
    if (clip)
        Begin(*clip, {clip->Length(), volumeScale, true, 0});
}

void AudioSource::Pause()
{
    m_IsPaused = true;
}

void AudioSource::Stop()
{
    End(true);
    m_IsPaused = false;
}

void AudioSource::OnActivated()
{
    m_Playbacks.reserve(kUsualPlaybackCount);
    s_System->Add(*this);
    if (m_PlayOnActivation)
        Play();
}

void AudioSource::OnDeactivated()
{
    Stop();
    s_System->Remove(*this);
}

void AudioSource::Begin(AudioClip& clip, Playback playback)
{
    // Not IsActiveAndEnabled: a neighbour may start a sound from its own activation, before this one has had its turn.
    if (!IsEnabled() || !GetObject().IsActiveInHierarchy())
        return;
    // A new sound lifts the pause for the whole source, so a one-shot also lets a paused clip go
    // on.
    m_IsPaused = false;
    s_System->StartVoice(*this, clip, playback);
    m_Playbacks.push_back(playback);
}

void AudioSource::End(bool oneShotsToo)
{
    const auto ends = [&](const Playback& playback) { return oneShotsToo || !playback.isOneShot; };
    // Voices are stopped before the erasure, since the playbacks hold the voice numbers that
    // StopVoice needs.
    for (const Playback& playback : m_Playbacks) {
        if (ends(playback))
            s_System->StopVoice(playback);
    }
    std::erase_if(m_Playbacks, ends);
}

void AudioSource::Advance(float elapsed)
{
    if (m_IsPaused)
        return;
    for (Playback& playback : m_Playbacks) {
        // The delay takes its share of the frame first: with 0.25 s left to wait in a frame of 1
        // s, a rate of 2 moves the position by 1.5 s.
        const double waited = std::min<double>(playback.delay, elapsed);
        playback.delay -= waited;
        playback.position += (elapsed - waited) * Rate();
        // Wrapping keeps the overshoot: position 5.5 in a clip of 5 s goes on at 0.5. A length of
        // 0 is left out, as fmod by zero gives NaN.
        if (Repeats(playback) && playback.length > 0)
            playback.position = std::fmod(playback.position, playback.length);
    }
    // The device lags a little, so the voice of a playback that has run out is left to end by itself.
    std::erase_if(m_Playbacks, [&](const Playback& playback) {
        // The delay is tested too, so that a clip of length 0 still counts as playing until its
        // scheduled time.
        return !Repeats(playback) && playback.delay == 0 && playback.position >= playback.length;
    });
}

Vec2 AudioSource::Gain() const
{
    const float master = m_IgnoreListenerVolume ? 1 : AudioListener::Volume();
    // The blend runs from full gain in both ears to the spatial gain: at a blend of 0.5, an ear
    // with a spatial gain of 0.4 gets 0.7, before the volumes are multiplied in.
    return Lerp(Vec2(1), SpatialGain(), m_SpatialBlend) * m_Volume * master * (m_Group ? m_Group->Volume() : 1);
}

Vec2 AudioSource::SpatialGain() const
{
    const Ref<AudioListener> listener = AudioListener::Current();
    if (!listener)
        return Vec2(1);
    const Transform& ears = listener->GetTransform();
    const Vec3 away = GetTransform().Position() - ears.Position();
    // A sound wholly to the right gives a pan of 0.7: the left ear gets 0.3, and the right ear's
    // 1.7 is clamped to 1.
    const float pan = Dot(Normalized(away), ears.Right()) * kPanDepth;
    // With the distances at 1 and 50, a source 25.5 away is heard at half.
    const float nearness = 1 - InverseLerp(m_MinDistance, m_MaxDistance, Magnitude(away));
    return Vec2(Clamp01(1 - pan), Clamp01(1 + pan)) * nearness;
}

}  // namespace engine
