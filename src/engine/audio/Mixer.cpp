#include "engine/audio/Mixer.h"

namespace engine {
namespace {

// From silence to full loudness.
constexpr float kEaseSeconds = 0.008f;
// Quieter samples pass the limiter unchanged.
constexpr float kKnee = 0.75f;
constexpr float kFullScale = 32768;

float Limit(float sample)
{
    const float excess = std::abs(sample) - kKnee;
    return excess <= 0 ? sample : Sign(sample) * (kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)));
}

}  // namespace

Mixer::VoiceId Mixer::Start(std::shared_ptr<const Sound> sound, const Controls& controls, double delay)
{
    const std::scoped_lock lock(m_Mutex);
    Voice* idle = Find(0);
    if (!idle || !sound || sound->samples.empty())
        return 0;
    const auto framesToWait = static_cast<size_t>(std::max(0.0, delay) * m_SampleRate);
    *idle = {++m_LastId, std::move(sound), controls, controls.gain, 0, framesToWait};
    return idle->id;
}

void Mixer::Steer(VoiceId id, const Controls& controls)
{
    const std::scoped_lock lock(m_Mutex);
    if (Voice* voice = Find(id))
        voice->controls = controls;
}

void Mixer::Stop(VoiceId id)
{
    const std::scoped_lock lock(m_Mutex);
    if (Voice* voice = Find(id))
        voice->isStopping = true;
}

void Mixer::Fill(std::span<float> samples)
{
    std::ranges::fill(samples, 0.0f);
    const std::scoped_lock lock(m_Mutex);
    for (Voice& voice : m_Voices) {
        if (voice.id != 0)
            Mix(voice, samples);
    }
    std::ranges::transform(samples, samples.begin(), Limit);
}

Mixer::Voice* Mixer::Find(VoiceId id)
{
    const auto found = std::ranges::find(m_Voices, id, &Voice::id);
    return found == m_Voices.end() ? nullptr : &*found;
}

void Mixer::Mix(Voice& voice, std::span<float> samples) const
{
    const bool isFallingSilent = voice.isStopping || voice.controls.isPaused;
    const Vec2 wanted = isFallingSilent ? Vec2(0) : voice.controls.gain;
    const float ease = 1 / (kEaseSeconds * static_cast<float>(m_SampleRate));
    const double stride = double{voice.controls.pitch} * voice.sound->sampleRate / m_SampleRate;
    if (voice.position == 0)
        voice.gain = wanted;

    for (size_t i = 0; i + 1 < samples.size() && voice.id != 0; i += 2) {
        if (isFallingSilent && voice.gain == Vec2(0)) {
            voice.id = voice.isStopping ? 0 : voice.id;
            return;
        }
        if (voice.framesToWait > 0) {
            --voice.framesToWait;
            continue;
        }
        voice.gain = glm::clamp(wanted, voice.gain - ease, voice.gain + ease);
        const Vec2 frame = voice.Interpolated() * voice.gain;
        samples[i] += frame.x;
        samples[i + 1] += frame.y;
        voice.Move(stride);
    }
}

Vec2 Mixer::Voice::Frame(size_t index) const
{
    const int16_t* first = &sound->samples[index * sound->channels];
    return Vec2(first[0], first[sound->channels - 1]) / kFullScale;
}

Vec2 Mixer::Voice::Interpolated() const
{
    const auto index = static_cast<size_t>(position);
    const bool isLast = (index + 1) * sound->channels == sound->samples.size();
    const size_t next = !isLast ? index + 1 : (controls.loops ? 0 : index);
    return LerpUnclamped(Frame(index), Frame(next), static_cast<float>(position - static_cast<double>(index)));
}

void Mixer::Voice::Move(double frames)
{
    position += frames;
    if (position * sound->channels < static_cast<double>(sound->samples.size()))
        return;
    position = std::fmod(position, static_cast<double>(sound->FrameCount()));
    if (!controls.loops)
        id = 0;
}

}  // namespace engine
