/*
 * Renders small YAML recipes and measures the samples, mostly by strength at a frequency or by
 * loudness in decibels, because exact samples would tie the tests to one way of synthesis. The
 * remaining tests check the strokes a score yields, the bytes of a packed WAV and the messages for
 * wrong recipes.
 */
#include "PackFixture.h"

#include "pack/sound/Pitch.h"
#include "pack/sound/Score.h"
#include "pack/sound/Sound.h"
#include "pack/source/Yaml.h"

#include <complex>
#include <numbers>

namespace pack {
namespace {

using SoundTest = PackFixture;

constexpr int kRate = 44100;

// Only the first channel is returned, so what a stereo recipe puts into the second does not show
// here.
Samples Render(const std::string& recipe)
{
    return RenderSound(ParseYaml(recipe, "test"), "test").m_Channels.front();
}

// One term of a Fourier transform, not divided by the length: the figure grows with the sample
// count, so compare only figures taken from the same samples.
double StrengthAt(const Samples& samples, double hertz)
{
    std::complex<double> sum;
    for (size_t i = 0; i < samples.size(); ++i)
        sum += double{samples[i]} * std::polar(1.0, 2 * std::numbers::pi * hertz * static_cast<double>(i) / kRate);
    return std::abs(sum);
}

// Mean square against 1.0, so a constant 0.1 gives -20. Silence gives minus infinity and an empty
// span NaN.
double Decibels(std::span<const float> samples)
{
    return 10 * std::log10(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0) / samples.size());
}

TEST_F(SoundTest, EveryWaveIsInTuneAndEndsInSilence)
{
    for (const char* wave : {"sine", "triangle", "saw", "square", "pluck"}) {
        const Samples samples = Render(fmt::format("layers: {{wave: {}, pitch: A5, length: .3}}", wave));
        // Over .3 seconds a neighbour 5 Hz away drifts by one and a half cycles and mostly cancels
        // out; a much shorter note would blur the three together.
        EXPECT_GT(StrengthAt(samples, 880), 2 * std::max(StrengthAt(samples, 875), StrengthAt(samples, 885))) << wave;
        EXPECT_NEAR(samples.front(), 0, 1e-3) << wave;
        EXPECT_EQ(samples.back(), 0) << wave;
    }
}

TEST_F(SoundTest, FiltersKeepTheirSideOfTheCorner)
{
    const auto highOverLow = [](const char* filter) {
        // The partials lie at 200 and 25 * 200 = 5000 Hz, equally strong, one on each side of the
        // 1000 Hz corner.
        const Samples samples = Render(fmt::format("layers: {{pitch: 200, partials: [[1, 1], [25, 1]], {}}}", filter));
        return StrengthAt(samples, 5000) / StrengthAt(samples, 200);
    };
    EXPECT_LT(highOverLow("lowpass: 1000"), 0.1);
    EXPECT_GT(highOverLow("highpass: 1000"), 10);
    EXPECT_GT(highOverLow("bandpass: 5000"), 10);
}

TEST_F(SoundTest, TheLevelIsMetButNeverClips)
{
    const Samples tone = Render("{level: -20, layers: {pitch: 500, gain: 9}}");
    EXPECT_NEAR(Decibels(std::span(tone).subspan(4410, 4410)), -20, 0.2);
    EXPECT_LT(std::ranges::max(Render("{level: 0, layers: {wave: noise}}")), 0.9f);
}

TEST_F(SoundTest, LoopsHaveNeitherAClickNorADip)
{
    // The layer runs from .7 to about 1.3 seconds, so its end has to wrap round to the start of
    // the one-second loop.
    const Samples tone =
        Render("{loop: 1, reverb: [1, .3], layers: {pitch: 101.3, at: .7, attack: .1, length: .6, release: .1}}");
    ASSERT_EQ(tone.size(), size_t{kRate});
    // The step across the seam must match the step after it.
    EXPECT_NEAR(tone.front() - tone.back(), tone[1] - tone[0], 1e-4);
    EXPECT_GT(Decibels(std::span(tone).first(1000)), -30);

    const Samples wind = Render("{loop: 1, layers: {wave: noise, length: 1, attack: .4, release: .4}}");
    for (size_t start = 0; start < wind.size(); start += 4410)
        EXPECT_NEAR(Decibels(std::span(wind).subspan(start, 4410)), -22, 0.5);
}

TEST_F(SoundTest, ALineFollowsItsPatternsAndChords)
{
    const Node sound = ParseYaml(R"(
tempo: 120
chords: C Am,G
patterns: {pair: C5+E5 -}
layers: [{step: 1, notes: pair^2*2 | . Bb3 - - |}, {step: 2, root: C3, notes: 1+0 5}])",
                                 "test");
    // Writes each stroke as pitch@start/seconds. At tempo 120 a step of 1 lasts half a second.
    const auto played = [&](size_t layer) {
        std::string text;
        for (const Stroke& stroke : Score(sound).StrokesOf(sound["layers"].Items()[layer], Dice(1)))
            text += fmt::format("{}@{}/{} ", stroke.m_Note.m_Pitch, stroke.m_Start, stroke.m_Note.m_Seconds);
        return text;
    };
    EXPECT_EQ(played(0), "74@0/1 78@0/1 74@1/1 78@1/1 58@2.5/1.5 ");
    // Numbers count chord tones up from the root: over C, 1 is 48, 5 is 64 and 0 is the G below,
    // 43. The line repeats in the second bar, which Am and G share by halves.
    EXPECT_EQ(played(1), "48@0/1 43@0/1 64@1/1 45@2/1 40@2/1 59@3/1 ");
}

TEST_F(SoundTest, TheFileIsSixteenBitWave)
{
    const std::string wav = Packed("S.sound.yaml", "{loop: 1, rate: 8000, stereo: true, layers: {pan: -1}}", "S.wav");
    using namespace std::string_literals;
    // One second is 8000 frames * 2 channels * 2 bytes = 32000 (0x7d00), and the RIFF size adds
    // 36. The s suffix keeps the zero bytes in the string.
    EXPECT_EQ(wav.substr(0, 44),
              "RIFF\x24\x7d\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x40\x1f\0\0\0\x7d\0\0\4\0\x10\0data\0\x7d\0\0"s);
    ASSERT_EQ(wav.size(), 44u + 32000);
    // Byte 400 begins frame 100: its left sample sounds, its right one, two bytes on, is silent.
    EXPECT_NE(wav.substr(44 + 400, 2), "\0\0"s);
    EXPECT_EQ(wav.substr(44 + 402, 2), "\0\0"s);
}

TEST_F(SoundTest, MistakesNameFileAndLine)
{
    ExpectMistakes("S.sound.yaml", {{"layers:\n- wave: sinus", 2, "expected one of: sine"},
                                    {"layers:\n- pitch: H4", 2, "a note such as"},
                                    {"layers:\n- play: tuba", 2, "under 'instruments'"},
                                    {"layers: {notes: a}\npatterns:\n  a: C4 D4 |", 3, "bar line"},
                                    {"layers: {notes: a}\npatterns: {a: a}", 2, "inside itself"},
                                    {"layers: {gain: 0}", 1, "silent"}});
}

}  // namespace
}  // namespace pack
