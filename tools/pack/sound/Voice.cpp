/*
 * Renders one voice for one note into a buffer of samples. A VoiceRenderer sizes the buffer from
 * the held time and the release, and Render fills it with an oscillator, noise or a plucked
 * string, then passes it in place through drive, vowel, filters and envelope. Settings that change
 * over time are read through Sweep, and the stages skip themselves when their key is absent.
 */
#include "pack/sound/Voice.h"

#include "pack/sound/Pitch.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numbers>

namespace pack {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLongestVoice = 600;
constexpr size_t kSweepBlock = 16;  // samples between the updates of a sweep

// Values spread evenly over a voice's life.
class Sweep {
public:
    Sweep(const Node& node, float fallback, const std::function<float(const Node&)>& read = &Node::Float)
    {
        std::ranges::transform(node.Items(), std::back_inserter(m_Values), read);
        if (m_Values.empty())
            m_Values.push_back(fallback);
    }

    // With values 0, 12 and 24 over 100 samples, sample 25 is at position 0.5 and gives 6. A
    // single value stays constant, and the limits on the index guard against rounding at the end.
    float At(size_t sample, size_t count) const
    {
        const float position = static_cast<float>(sample * (m_Values.size() - 1)) / static_cast<float>(count);
        const size_t index = std::min(static_cast<size_t>(position), m_Values.size() - 1);
        return std::lerp(m_Values[index], m_Values[std::min(index + 1, m_Values.size() - 1)], position - index);
    }

private:
    std::vector<float> m_Values;
};

// A setting of two numbers, such as a rate and a depth.
std::array<float, 2> ReadPair(const Node& node)
{
    if (!node)
        return {};
    return {node.Items(2, 2)[0].Float(), node.Items()[1].Float()};
}

float Fraction(float value)
{
    return value - std::floor(value);
}

// Rounds off a jump at phase 0, which would otherwise alias.
float SoftenJump(float phase, float step)
{
    if (phase < step)
        return -(1 - phase / step) * (1 - phase / step);
    if (phase > 1 - step)
        return (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
    return 0;
}

float Sine(float phase, float)
{
    return std::sin(2 * kPi * phase);
}

// The quarter cycle makes it start at 0 and rise, as Sine does: phase 0.25 gives 1 and 0.75 gives
// -1.
float Triangle(float phase, float)
{
    return 1 - 4 * std::abs(Fraction(phase + 0.25f) - 0.5f);
}

float Saw(float phase, float step)
{
    return 2 * phase - 1 - SoftenJump(phase, step);
}

// The slopes of two saws half a cycle apart cancel, which leaves 1 in the first half and -1 in the
// second, with both jumps softened.
float Square(float phase, float step)
{
    return Saw(Fraction(phase + 0.5f), step) - Saw(phase, step);
}

// A two-pole filter that stays stable while it is swept.
class Filter {
public:
    struct Outputs {
        float m_Low, m_Band, m_High;
    };

    // The tangent grows without bound towards half a cycle per sample, hence the limit. The
    // filter's memory is left alone, so it can be retuned while it runs.
    void Tune(float cyclesPerSample, float resonance)
    {
        m_Gain = std::tan(kPi * std::min(cyclesPerSample, 0.48f));
        m_Damping = 1 / resonance;
    }

    // Solves for band and low together, from the old memory, before that is overwritten. Band is
    // scaled by the damping so that its peak stays at 1 whatever the resonance, and the three
    // outputs add up to the input.
    Outputs Step(float input)
    {
        const float band = (m_First + m_Gain * (input - m_Second)) / (1 + m_Gain * (m_Gain + m_Damping));
        const float low = m_Second + m_Gain * band;
        m_First = 2 * band - m_First;
        m_Second = 2 * low - m_Second;
        return {low, band * m_Damping, input - band * m_Damping - low};
    }

private:
    float m_Gain = 0;
    float m_Damping = 1;
    float m_First = 0;
    float m_Second = 0;
};

struct Vowel {
    std::string_view m_Name;
    std::array<float, 3> m_Formants;  // hertz
};

constexpr Vowel kVowels[] = {{"a", {760, 1150, 2500}}, {"e", {520, 1850, 2500}}, {"i", {290, 2250, 3000}},
                             {"o", {500, 840, 2450}},  {"u", {320, 780, 2300}},  {"m", {250, 500, 1900}}};

class VoiceRenderer {
public:
    // Members are set in the order of their declaration, and the buffer's size needs the three
    // times and rates before it. The extra sample means that the buffer is never empty, which
    // Pluck relies on for its first step and PlayLayer to tell a rendered note from a new one.
    VoiceRenderer(const Node& voice, const Note& note, int rate, Dice dice)
        : m_Voice(voice), m_Note(note), m_Rate(static_cast<float>(rate)), m_Dice(dice),
          m_Held(Seconds("length", note.m_Seconds)), m_Release(Seconds("release", 0.02f)),
          m_Samples(static_cast<size_t>((m_Held + m_Release) * m_Rate) + 1)
    {
    }

    Samples Render() &&
    {
        struct Wave {
            std::string_view m_Name;
            void (VoiceRenderer::*m_Generate)();
        };
        static constexpr Wave kWaves[] = {
            {"sine", &VoiceRenderer::Oscillate<Sine>}, {"triangle", &VoiceRenderer::Oscillate<Triangle>},
            {"saw", &VoiceRenderer::Oscillate<Saw>},   {"square", &VoiceRenderer::Oscillate<Square>},
            {"noise", &VoiceRenderer::Noise},          {"pluck", &VoiceRenderer::Pluck}};
        (this->*Choose(kWaves, m_Voice["wave"].TextOr("sine"), m_Voice["wave"]).m_Generate)();
        // Drive comes before the filters, so they can take off the overtones it adds. The envelope
        // comes last, so that fading doesn't change how hard the sound is driven.
        Drive();
        Speak();
        Pass(m_Voice["highpass"], &Filter::Outputs::m_High);
        Pass(m_Voice["bandpass"], &Filter::Outputs::m_Band);
        Pass(m_Voice["lowpass"], &Filter::Outputs::m_Low);
        Envelop();
        return std::move(m_Samples);
    }

private:
    float Seconds(std::string_view key, float fallback) const
    {
        const float seconds = m_Voice[key] ? m_Voice[key].Positive() : fallback;
        if (seconds > kLongestVoice)
            m_Voice.Fail("expected a sound of at most ten minutes");
        return seconds;
    }

    float TimeOf(size_t sample) const { return static_cast<float>(sample) / m_Rate; }

    // The cycles that each sample advances by.
    Samples PhaseSteps() const
    {
        const Sweep pitch(m_Voice["pitch"], m_Note.m_Pitch, ReadPitch), shift(m_Voice["shift"], 0);
        const auto [vibratoRate, vibratoDepth] = ReadPair(m_Voice["vibrato"]);
        Samples steps(m_Samples.size());
        for (size_t i = 0; i < steps.size(); i += kSweepBlock) {
            const float wobble = vibratoDepth * std::sin(2 * kPi * vibratoRate * TimeOf(i));
            // All in semitones, so a shift or wobble is the same interval at any pitch. The note's
            // pitch is only the fallback for the voice's own, but its transposition always counts.
            const float now = pitch.At(i, steps.size()) + shift.At(i, steps.size()) + m_Note.m_Transposition + wobble;
            std::fill_n(&steps[i], std::min(kSweepBlock, steps.size() - i), ToHertz(now) / m_Rate);
        }
        return steps;
    }

    template <float (*wave)(float phase, float step)>
    void Oscillate()
    {
        const Samples steps = PhaseSteps();
        if (!m_Voice["partials"])
            AddPartial<wave>(steps, 1, 1, 1);
        for (const Node& partial : m_Voice["partials"].Items()) {
            const auto items = partial.Items(2, 3);
            AddPartial<wave>(steps, items[0].Positive(), items[1].Float(), items.size() > 2 ? Fading(items[2]) : 1);
        }
    }

    // What a level is multiplied by at each sample, to fall to 37% in so many seconds.
    float Fading(const Node& seconds) const { return std::exp(-1 / (seconds.Positive() * m_Rate)); }

    // Adds to what earlier partials left in the buffer. The modulation's depth is given in radians
    // and turned into cycles here. A partial stops once its level is down to 0.00001: from 1, with
    // a fade of 0.1 seconds, that takes about 1.15 seconds.
    template <float (*wave)(float phase, float step)>
    void AddPartial(const Samples& steps, float ratio, float level, float fading)
    {
        const auto fm = m_Voice["fm"].Items(m_Voice["fm"] ? 2 : 0, 3);
        const float fmRatio = fm.empty() ? 0 : fm[0].Float(), fmFading = fm.size() > 2 ? Fading(fm[2]) : 1;
        float fmDepth = fm.empty() ? 0 : fm[1].Float() / (2 * kPi);
        float phase = 0, fmPhase = 0;
        for (size_t i = 0; i < steps.size() && std::abs(level) > 1e-5f; ++i, level *= fading, fmDepth *= fmFading) {
            const float step = steps[i] * ratio;
            const float bend = fmDepth > 1e-6f ? fmDepth * Sine(fmPhase, 0) : 0;
            // At half a cycle per sample or more the partial would alias, so it is silent, but its
            // phase runs on. The bend touches only the phase that is read, so the pitch doesn't
            // drift.
            if (step < 0.5f)
                m_Samples[i] += level * wave(Fraction(phase + bend), step);
            phase = Fraction(phase + step);
            fmPhase = Fraction(fmPhase + step * fmRatio);
        }
    }

    void Noise()
    {
        std::ranges::generate(m_Samples, [&] { return m_Dice.Signed(); });
    }

    // A string: a burst that goes round a delay of one period, and loses its highs on each lap.
    void Pluck()
    {
        const Samples steps = PhaseSteps();
        // One period's worth of samples, or the whole buffer if the sound is shorter than that.
        const auto burst = std::min(static_cast<size_t>(1 / steps[0]) + 1, m_Samples.size());
        for (size_t i = 0; i < burst; ++i)
            m_Samples[i] = 0.6f * Saw(Fraction(i * steps[0] + 0.5f), steps[0]) + 0.3f * m_Dice.Signed();
        for (size_t i = burst; i < m_Samples.size(); ++i) {
            // Looks back one period, which needn't be whole: at sample 1000 with a period of
            // 100.25, it reads 899.75, three quarters of the way from 899 to 900. At least 3
            // samples back, the blur finds only finished samples; at least 1 from the start, it
            // can't reach below 0.
            const double source = std::max(i - std::max(1.0 / steps[i], 3.0), 1.0);
            const auto index = std::min(static_cast<size_t>(source), m_Samples.size() - 1);
            const auto blurred = [&](size_t at) {
                const auto sample = [&](size_t place) { return place < i ? m_Samples[place] : 0; };
                // The weights add up to 1, so slow movement survives a lap while fast movement is
                // averaged away.
                return 0.15f * sample(at - 1) + 0.7f * sample(at) + 0.15f * sample(at + 1);
            };
            m_Samples[i] = std::lerp(blurred(index), blurred(index + 1), static_cast<float>(source - index));
        }
    }

    void Drive()
    {
        if (!m_Voice["drive"])
            return;
        const float drive = m_Voice["drive"].Positive();
        for (float& sample : m_Samples)
            sample = std::tanh(sample * drive);
    }

    // Three resonances, where a mouth would have them.
    void Speak()
    {
        constexpr float kLevels[] = {3, 2, 0.8f};
        if (!m_Voice["vowel"])
            return;
        const float throat = m_Voice["throat"] ? m_Voice["throat"].Positive() : 1;
        // Each resonance filters the same untouched breath, and their outputs are summed into a
        // buffer that starts at zero.
        const Samples breath = std::exchange(m_Samples, Samples(m_Samples.size()));
        for (size_t formant = 0; formant < 3; ++formant) {
            const Sweep hertz(m_Voice["vowel"], 1, [&](const Node& vowel) {
                return Choose(kVowels, vowel.Text(), vowel).m_Formants[formant];
            });
            Filter filter;
            for (size_t i = 0; i < breath.size(); ++i) {
                // A throat of 2 halves the resonances, so 760 becomes 380. They ignore the note,
                // so a vowel stays itself at any pitch.
                if (i % kSweepBlock == 0)
                    filter.Tune(hertz.At(i, breath.size()) / throat / m_Rate, 6 + 2 * static_cast<float>(formant));
                m_Samples[i] += kLevels[formant] * filter.Step(breath[i]).m_Band;
            }
        }
    }

    void Pass(const Node& setting, float Filter::Outputs::*output)
    {
        if (!setting)
            return;
        const Sweep corner(setting, 0, ReadPitch);
        const float resonance = m_Voice["resonance"] ? m_Voice["resonance"].Positive() : 0.8f;
        Filter filter;
        for (size_t i = 0; i < m_Samples.size(); ++i) {
            // The corner moves with the note's transposition but not with its pitch, so a melody's
            // notes share one corner.
            if (i % kSweepBlock == 0)
                filter.Tune(ToHertz(corner.At(i, m_Samples.size()) + m_Note.m_Transposition) / m_Rate, resonance);
            m_Samples[i] = filter.Step(m_Samples[i]).*output;
        }
    }

    // Attack and release are quarter waves, so that one laid over the other keeps the power of a noise even.
    void Envelop()
    {
        const Sweep gain(m_Voice["gain"], 1);
        const float attack = Seconds("attack", 0.002f), sustain = m_Voice["sustain"].FloatOr(0);
        const float fading = m_Voice["decay"] ? Fading(m_Voice["decay"]) : 1;
        const auto [tremoloRate, tremoloDepth] = ReadPair(m_Voice["tremolo"]);
        float level = 1;
        for (size_t i = 0; i < m_Samples.size(); ++i) {
            const float time = TimeOf(i);
            // Falls from 1 towards the sustain once the attack is over: with a sustain of 0.25,
            // one decay time later the factor is about 0.25 + 0.75 * 0.37, or 0.53. Without a
            // decay the level stays 1 and the sustain has no effect.
            float factor = gain.At(i, m_Samples.size()) * std::lerp(sustain, 1.f, level);
            if (time < attack)
                factor *= std::sin(kPi / 2 * time / attack);
            else if (level > 1e-6f)
                level *= fading;
            // Multiplies whatever the attack and decay have reached, so a note let go early fades
            // from there without a jump.
            if (time > m_Held)
                factor *= std::cos(kPi / 2 * (time - m_Held) / m_Release);
            // Starts at full level and dips: a depth of 0.4 swings between 1 and 0.6.
            if (tremoloDepth > 0)
                factor *= 1 - tremoloDepth * (1 - std::cos(2 * kPi * tremoloRate * time)) / 2;
            m_Samples[i] *= factor;
        }
    }

    const Node& m_Voice;
    Note m_Note;
    float m_Rate;
    Dice m_Dice;
    float m_Held;
    float m_Release;
    Samples m_Samples;
};

}  // namespace

Samples RenderVoice(const Node& voice, const Note& note, int rate, Dice dice)
{
    return VoiceRenderer(voice, note, rate, dice).Render();
}

}  // namespace pack
