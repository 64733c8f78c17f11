/*
 * Resamples each playing sound to the device's rate, eases its loudness and adds it into one
 * stereo buffer, whose peaks are then bent under full scale. The game's calls only change voices
 * under the lock; the device's next Fill acts on them. An id of 0 marks a voice as idle and free
 * to be taken again. Streamed frames pass between the threads without the lock: one side publishes
 * how far it has decoded, the other how far it has played.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// From silence to full loudness.
constexpr float kEaseSeconds = 0.008f;
// Quieter samples pass the limiter unchanged.
constexpr float kKnee = 0.75f;
constexpr float kFullScale = 32768;

// Above the knee, tanh squeezes the rest into the last quarter of the range, so the result never
// passes 1. The curve leaves the knee with slope 1, without a corner: 1.0 gives 0.75 + 0.25 *
// tanh(1), about 0.94.
float Limit(float sample)
{
    const float excess = std::abs(sample) - kKnee;
    return excess <= 0 ? sample : Sign(sample) * (kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)));
}

}  // namespace

Mixer::VoiceId Mixer::Start(std::shared_ptr<const Sound> sound, const Controls& controls, double delay)
{
    if (!sound || sound->IsEmpty())
        return 0;
    // Read ahead before the voice starts, and never under the lock.
    std::shared_ptr<Stream> stream = sound->file ? std::make_shared<Stream>(sound) : nullptr;
    if (stream)
        stream->Fill();
    const std::scoped_lock lock(m_Mutex);
    Voice* idle = Find(0);
    if (!idle)
        return 0;
    if (stream)
        m_Streams.push_back(stream);
    const auto framesToWait = static_cast<size_t>(std::max(0.0, delay) * m_SampleRate);
    *idle = {++m_LastId, std::move(sound), std::move(stream), controls, controls.gain, 0, framesToWait};
    return idle->id;
}

void Mixer::Pump()
{
    // Only this thread changes the list; the device's only reads the streams.
    std::erase_if(m_Streams, [](const std::shared_ptr<Stream>& stream) { return stream->isOver.load(); });
    for (const std::shared_ptr<Stream>& stream : m_Streams)
        stream->Fill();
}

Mixer::Stream::Stream(std::shared_ptr<const Sound> sound_)
    : sound(std::move(sound_)), ring(kStreamFrames * sound->channels)
{
}

void Mixer::Stream::Fill()
{
    const Wave& wave = *sound->file->headers;
    const size_t frames = sound->FrameCount();
    size_t at = written.load(std::memory_order_relaxed);
    // One ring's length past the first frame still needed, so that no slot is overwritten before
    // it has been heard.
    const size_t end = heard.load(std::memory_order_acquire) + kStreamFrames;
    // Small reads cost more than they bring.
    if (hasFailed || end - at < kStreamFrames / 8)
        return;
    while (at < end) {
        // A read stops at the window's end, the sound's end or the ring's end, whichever is
        // nearest. A sound of 100000 frames first fills 100000, then wraps to its start for the
        // remaining 31072 of the ring.
        const size_t count = std::min({end - at, frames - at % frames, kStreamFrames - at % kStreamFrames});
        const std::optional<std::string> bytes =
            sound->file->read(wave.DataStart() + at % frames * wave.FrameBytes(), count * wave.FrameBytes());
        const std::span<int16_t> into(&ring[at % kStreamFrames * sound->channels], count * sound->channels);
        const size_t decoded = bytes ? wave.DecodeFrames(*bytes, into) : 0;
        if (decoded < count) {
            // What the voice finds no frames for it plays as silence.
            Log::Error("A streamed sound's file has gone, or is cut short");
            hasFailed = true;
            return;
        }
        at += count;
        // Published only after the frames are in the ring; the acquire in Frame pairs with this,
        // so the device never reads a slot that is half written.
        written.store(at, std::memory_order_release);
    }
}

Vec2 Mixer::Stream::Frame(size_t index) const
{
    if (index >= written.load(std::memory_order_acquire))
        return Vec2(0);
    const int16_t* first = &ring[index % kStreamFrames * sound->channels];
    // With one channel both indices are 0, so a mono sound plays equally on both sides.
    return Vec2(first[0], first[sound->channels - 1]) / kFullScale;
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
    return FindOrNull(m_Voices, id, &Voice::id);
}

void Mixer::Mix(Voice& voice, std::span<float> samples) const
{
    const bool isFallingSilent = voice.isStopping || voice.controls.isPaused;
    const Vec2 wanted = isFallingSilent ? Vec2(0) : voice.controls.gain;
    // The most that the gain may change in one frame: at 48000 Hz, 1/384.
    const float ease = 1 / (kEaseSeconds * static_cast<float>(m_SampleRate));
    const double stride = double{voice.controls.pitch} * voice.sound->sampleRate / m_SampleRate;
    // Nothing has been heard yet, so there is no click to avoid and the voice starts at its full
    // gain.
    if (voice.position == 0)
        voice.gain = wanted;

    for (size_t i = 0; i + 1 < samples.size() && voice.id != 0; i += 2) {
        // Tested before the wait, so a voice stopped during its delay is freed at once, and a
        // paused one does not use its delay up. A voice merely steered to zero gain plays on
        // unheard.
        if (isFallingSilent && voice.gain == Vec2(0)) {
            voice.id = voice.isStopping ? 0 : voice.id;
            break;
        }
        if (voice.framesToWait > 0) {
            --voice.framesToWait;
            continue;
        }
        // The clamp lands exactly on the wanted gain, which the comparison with zero above relies
        // on.
        voice.gain = glm::clamp(wanted, voice.gain - ease, voice.gain + ease);
        const Vec2 frame = voice.Interpolated() * voice.gain;
        samples[i] += frame.x;
        samples[i + 1] += frame.y;
        voice.Move(stride);
    }
    if (voice.stream) {
        // Rounded down, because the next buffer may still blend from the frame that the position
        // lies in.
        voice.stream->heard.store(static_cast<size_t>(voice.position), std::memory_order_release);
        if (voice.id == 0)
            voice.stream->isOver = true;
    }
}

Vec2 Mixer::Voice::Frame(size_t index) const
{
    if (stream)
        return stream->Frame(index);
    const int16_t* first = &sound->samples[index * sound->channels];
    return Vec2(first[0], first[sound->channels - 1]) / kFullScale;
}

Vec2 Mixer::Voice::Interpolated() const
{
    const auto index = static_cast<size_t>(position);
    // A stream's frames count on round the sound: its next is always the one that follows.
    const bool isLast = !stream ? (index + 1) * sound->channels == sound->samples.size()
                                : !controls.loops && index + 1 == sound->FrameCount();
    if (stream)
        return LerpUnclamped(Frame(index), Frame(isLast ? index : index + 1),
                             static_cast<float>(position - static_cast<double>(index)));
    // The last frame blends into the first when looping, and into itself otherwise, so that
    // nothing past the samples is read.
    const size_t next = !isLast ? index + 1 : (controls.loops ? 0 : index);
    return LerpUnclamped(Frame(index), Frame(next), static_cast<float>(position - static_cast<double>(index)));
}

void Mixer::Voice::Move(double frames)
{
    position += frames;
    // A stream's position is not wrapped, since the ring is indexed by the same running count.
    if (stream) {
        if (!controls.loops && position >= static_cast<double>(sound->FrameCount()))
            id = 0;
        return;
    }
    if (position * sound->channels < static_cast<double>(sound->samples.size()))
        return;
    // Keeps the fraction, so a loop stays in time: in a sound of 100 frames, 100.75 becomes 0.75.
    position = std::fmod(position, static_cast<double>(sound->FrameCount()));
    if (!controls.loops)
        id = 0;
}

}  // namespace engine
