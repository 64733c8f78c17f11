/*
 * Mixes a whole sound from its recipe. Each layer's strokes come from the Score, each distinct
 * note is rendered by RenderVoice, and the results are added into one of two recordings, of which
 * only the first gets echo and reverb. The sum is then looped or trimmed, and levelled last.
 */
#include "pack/sound/Sound.h"

#include "pack/sound/Score.h"

#include <fmt/format.h>

#include <map>

namespace pack {
namespace {

constexpr double kLongestSound = 600;

// The voices that a layer plays: itself, or those of its instrument, with the layer's own voice keys laid over each.
std::vector<Node> VoicesOf(const Node& layer, const Node& sound)
{
    if (!layer["play"])
        return {layer};
    const Node& instrument = sound["instruments"][layer["play"].Text()];
    if (!instrument)
        layer["play"].Expected("a name under 'instruments'");
    std::vector<Node> voices;
    for (const Node& voice : instrument.Items()) {
        // Checked before the merge, which may bring in layer keys that a voice can't have. The
        // merge works on a copy, so other layers find the instrument unchanged.
        voice.AllowOnly(kVoiceKeys);
        voices.push_back(voice);
        voices.back().Merge(layer);
    }
    return voices;
}

void PlayLayer(Recording& recording, const Node& layer, const Node& sound, const Score& score, Dice dice)
{
    layer.AllowOnly(fmt::format("play volume dry {} {}", kLayerKeys, kVoiceKeys));
    const std::vector<Stroke> strokes = score.StrokesOf(layer, dice);
    uint64_t renderings = 0;
    for (const Node& voice : VoicesOf(layer, sound)) {
        // Equal notes are rendered once and mixed in again with their own start, gain and pan. The
        // key doesn't tell voices apart, so each voice needs a new map.
        std::map<Note, Samples> rendered;
        for (Stroke stroke : strokes) {
            // A negative start would turn into a huge sample index below.
            if (stroke.m_Start < 0 || stroke.m_Start > kLongestSound)
                layer.Fail("expected the layer to start within the first ten minutes");
            stroke.m_Note.m_Transposition += sound["transpose"].FloatOr(0);
            Samples& samples = rendered[stroke.m_Note];
            if (samples.empty())
                samples = RenderVoice(voice, stroke.m_Note, recording.m_Rate, dice.Fork(++renderings));
            recording.Add(samples, std::lround(stroke.m_Start * recording.m_Rate),
                          stroke.m_Gain * layer["volume"].FloatOr(1), stroke.m_Pan);
        }
    }
}

void AddRoom(Recording& recording, const Node& sound)
{
    if (sound["echo"]) {
        const auto echo = sound["echo"].Items(2, 2);
        if (echo[1].Positive() > 0.9f)
            echo[1].Expected("a feedback of at most 0.9");
        AddEcho(recording, echo[0].Positive(), echo[1].Float());
    }
    if (sound["reverb"]) {
        const auto reverb = sound["reverb"].Items(2, 2);
        AddReverb(recording, reverb[0].Positive(), reverb[1].Float());
    }
}

// In samples; 0 for a sound that plays once.
size_t LoopLength(const Node& loop, const Score& score, int rate)
{
    // A number gives the seconds itself, while true takes the chords' length: 8 bars of 4 beats at
    // tempo 120 last 16 seconds, or 705600 samples at 44100. Without chords that length is 0 and
    // fails the check.
    if (!loop.IsNumber() && !loop.BoolOr(false))
        return 0;
    const double seconds = loop.IsNumber() ? loop.Number() : score.Seconds();
    if (seconds < 0.01 || seconds > kLongestSound)
        loop.Expected("the loop's seconds, or true in a sound with chords");
    return std::lround(seconds * rate);
}

}  // namespace

Recording RenderSound(const Node& sound, std::string_view name)
{
    sound.AllowOnly(fmt::format("layers instruments transpose echo reverb loop level stereo rate {}", kScoreKeys));
    const Score score(sound);
    Recording mix{sound["rate"].IntegerOr(44100, 8000, 96000),
                  std::vector<Samples>(sound["stereo"].BoolOr(false) ? 2 : 1)};
    Recording dry = mix;
    uint64_t number = 0;
    // A layer's dice depend only on the name and its position, so a layer added at the end leaves
    // the noise of the others alone.
    for (const Node& layer : sound.Required("layers").Items())
        PlayLayer(layer["dry"].BoolOr(false) ? dry : mix, layer, sound, score, Dice(name).Fork(number++));
    AddRoom(mix, sound);
    mix.Add(dry);
    RemoveOffset(mix);

    const size_t loop = LoopLength(sound["loop"], score, mix.m_Rate);
    // Comes after the room, so that echoes and reverb are wrapped into the loop too.
    loop > 0 ? WrapAround(mix, loop) : TrimTail(mix);
    if (!Normalise(mix, sound["level"].FloatOr(loop > 0 ? -22 : -16), loop > 0 ? loop : mix.m_Rate / 10))
        sound.Fail("this sound is silent");
    return mix;
}

}  // namespace pack
