/*
 * Mixes samples into recordings, applies effects and writes the result as WAV. Resize keeps the
 * channels equally long, which the loops here rely on. The echo and reverb first lengthen the
 * recording to make room for their tail, then mix it over the dry sound. Normalise sets the final
 * level, which also keeps samples in the range that EncodeWav can store.
 */
#include "pack/sound/Recording.h"

#include "pack/source/Bytes.h"

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

constexpr float kCeiling = 0.89f;
constexpr float kInaudible = 0.002f;  // of the peak

// Keeps a dying tail out of the denormal numbers, which are slow.
constexpr float kTrickle = 1e-15f;

// Never 0, because Diffuse divides by its delay and TrimTail by its fade.
size_t Count(const Recording& recording, float seconds)
{
    return std::max<size_t>(static_cast<size_t>(seconds * static_cast<float>(recording.m_Rate)), 1);
}

float Peak(const Recording& recording)
{
    float peak = 0;
    for (const Samples& channel : recording.m_Channels) {
        for (const float sample : channel)
            peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// The repeats of the input, each duller than the last.
Samples Repeats(const Samples& input, size_t delay, float feedback)
{
    Samples repeats(input.size());
    float dulled = 0;
    // Runs forward, so repeats[i - delay] is already final and feeds the next repeat. The result
    // holds the repeats alone, without the input.
    for (size_t i = delay; i < input.size(); ++i) {
        dulled += 0.55f * (input[i - delay] + repeats[i - delay] - dulled) + kTrickle;
        repeats[i] = dulled * feedback;
    }
    return repeats;
}

// Smears the samples in time without colouring them.
void Diffuse(Samples& samples, size_t delay)
{
    // A ring of the last delay values: slot i % delay holds what was written delay samples ago. A
    // single 1 comes out as -0.6, then 0.64 one delay later, and so on, fading.
    Samples line(delay);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float delayed = line[i % delay];
        line[i % delay] = samples[i] + 0.6f * delayed;
        samples[i] = delayed - 0.6f * line[i % delay];
    }
}

// The mix must already reach start + samples.size(); callers resize it first.
void MixInto(Samples& mix, const Samples& samples, float gain, size_t start = 0)
{
    for (size_t i = 0; i < samples.size(); ++i)
        mix[start + i] += samples[i] * gain;
}

}  // namespace

void Recording::Resize(size_t length)
{
    for (Samples& channel : m_Channels)
        channel.resize(length);
}

void Recording::Add(const Samples& samples, size_t start, float gain, float pan)
{
    Resize(std::max(Length(), start + samples.size()));
    pan = m_Channels.size() == 2 ? std::clamp(pan, -1.f, 1.f) : 0;
    // The squares of both gains add up to the same at any pan, so the power stays even: 1 and 1 in
    // the middle, 0 and 1.41 at the far right. Mono takes the plain gain.
    for (size_t side = 0; side < m_Channels.size(); ++side)
        MixInto(m_Channels[side], samples, gain * std::sqrt(side == 0 ? 1 - pan : 1 + pan), start);
}

void Recording::Add(const Recording& other)
{
    Resize(std::max(Length(), other.Length()));
    for (size_t side = 0; side < m_Channels.size(); ++side)
        MixInto(m_Channels[side], other.m_Channels[side], 1);
}

void AddEcho(Recording& recording, float delaySeconds, float feedback)
{
    // Lasts until feedback to the power of n falls to kInaudible. At 0.5 that is about 9 repeats,
    // so a delay of 0.25 seconds adds 2.24 seconds. The feedback must be below 1.
    recording.Resize(recording.Length() + Count(recording, delaySeconds * std::log(kInaudible) / std::log(feedback)));
    for (Samples& channel : recording.m_Channels)
        MixInto(channel, Repeats(channel, Count(recording, delaySeconds), feedback), 1);
}

void AddReverb(Recording& recording, float seconds, float mix)
{
    constexpr float kWalls[] = {0.0271f, 0.0313f, 0.0359f, 0.0409f, 0.0461f, 0.0523f};  // seconds, sharing no factor
    constexpr float kDiffusers[] = {0.0107f, 0.0047f, 0.0017f};
    recording.Resize(recording.Length() + Count(recording, seconds));
    float spread = 1;  // each ear hears a slightly different room
    for (Samples& channel : recording.m_Channels) {
        Samples room(channel.size());
        // The walls work side by side, each on the dry channel. This feedback brings each down to
        // a thousandth after about the given seconds, whatever its delay; dulling shortens that
        // further.
        for (const float wall : kWalls)
            MixInto(room, Repeats(channel, Count(recording, wall * spread), std::pow(0.001f, wall / seconds)), 0.3f);
        // The diffusers work in turn, each on the output of the one before.
        for (const float diffuser : kDiffusers)
            Diffuse(room, Count(recording, diffuser * spread));
        MixInto(channel, room, mix);
        spread *= 1.043f;
    }
}

void RemoveOffset(Recording& recording)
{
    const float follow = 120.f / static_cast<float>(recording.m_Rate);  // about 20 Hz
    // Room for the average to settle after the sound ends: in 0.1 seconds it shrinks by about
    // e^-12, so the end does not click.
    recording.Resize(recording.Length() + Count(recording, 0.1f));
    for (Samples& channel : recording.m_Channels) {
        float offset = 0;
        for (float& sample : channel) {
            offset += follow * (sample - offset) + kTrickle;
            sample -= offset;
        }
    }
}

void WrapAround(Recording& recording, size_t length)
{
    for (Samples& channel : recording.m_Channels) {
        // With a length of 100, sample 250 is added to sample 50. Targets lie below length, so
        // nothing is folded twice. The length must not be 0.
        for (size_t i = length; i < channel.size(); ++i)
            channel[i % length] += channel[i];
    }
    recording.Resize(length);
}

void TrimTail(Recording& recording)
{
    const float faintest = Peak(recording) * kInaudible;
    size_t length = 1;
    for (const Samples& channel : recording.m_Channels) {
        const auto last =
            std::find_if(channel.rbegin(), channel.rend(), [&](float s) { return std::abs(s) > faintest; });
        // Counts the samples up to the last audible one, and the longest channel decides. A silent
        // channel counts 0, so pure silence leaves one sample.
        length = std::max(length, static_cast<size_t>(channel.rend() - last));
    }
    recording.Resize(length);
    const size_t fade = std::min(length, Count(recording, 0.005f));
    for (Samples& channel : recording.m_Channels) {
        // Runs back from the end, where the factor is 0, so the last sample is exactly zero.
        for (size_t i = 0; i < fade; ++i)
            channel[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

// Finds the loudest run of stretch samples by a sliding sum of squares, and scales that to the
// wanted level. Returns false, leaving the recording as it was, if it is nearly silent or not
// finite.
bool Normalise(Recording& recording, float decibels, size_t stretch)
{
    double energy = 0, most = 0;
    for (size_t i = 0; i < recording.Length(); ++i) {
        for (const Samples& channel : recording.m_Channels) {
            const double entering = channel[i], leaving = i >= stretch ? channel[i - stretch] : 0;
            energy += entering * entering - leaving * leaving;
        }
        most = std::max(most, energy);
    }
    const double loudness = std::sqrt(most / static_cast<double>(stretch * recording.m_Channels.size()));
    // Written with "not", so that NaN fails too. The energy needs its own test, as std::max above
    // passes over NaN.
    if (!(loudness > 1e-7) || !std::isfinite(energy))
        return false;
    // For -20 decibels and a loudness of 0.05 the gain would be 0.1 / 0.05 = 2, but a peak of 0.5
    // limits it to 0.89 / 0.5 = 1.78.
    const float gain =
        std::min(std::pow(10.f, decibels / 20) / static_cast<float>(loudness), kCeiling / Peak(recording));
    for (Samples& channel : recording.m_Channels) {
        for (float& sample : channel)
            sample *= gain;
    }
    return true;
}

std::string EncodeWav(const Recording& recording)
{
    const auto channels = static_cast<uint16_t>(recording.m_Channels.size());
    const auto frameSize = static_cast<uint16_t>(2 * channels);
    const auto rate = static_cast<uint32_t>(recording.m_Rate);
    const auto dataSize = static_cast<uint32_t>(recording.Length() * frameSize);
    std::string wav = "RIFF";
    AppendBytes(wav, dataSize + 36);
    wav += "WAVEfmt ";
    AppendBytes(wav, uint32_t{16}, uint16_t{1}, channels, rate, rate * frameSize, frameSize, uint16_t{16});
    wav += "data";
    AppendBytes(wav, dataSize);
    // Channels alternate within each frame. Samples must lie within -1 to 1 to fit 16 bits.
    for (size_t i = 0; i < recording.Length(); ++i) {
        for (const Samples& channel : recording.m_Channels)
            AppendBytes(wav, static_cast<int16_t>(std::lround(channel[i] * INT16_MAX)));
    }
    return wav;
}

}  // namespace pack
