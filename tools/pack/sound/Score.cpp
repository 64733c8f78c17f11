/*
 * Turns the text of a layer's notes into timed strokes. A Score first reads tempo, bar, swing,
 * chords and patterns; StrokesOf then takes a layer, for which Spell writes out patterns and
 * repeats, Steps checks the bar lines, PlayLine sets the words in time and PitchOf finds their
 * pitches. Repeated and Scattered copy the result. Words hold views and pointers into the recipe's
 * nodes, so the sound must outlive its Score.
 */
#include "pack/sound/Score.h"

#include "pack/sound/Pitch.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

namespace pack {
namespace {

constexpr int kDeepestPattern = 16;
constexpr int kMostRepeats = 1000;
constexpr float kPlainLength = 0.3f;

// Three tones for every kind, since PitchOf finds a tone by dividing by 3; the seventh chord
// therefore has no fifth.
struct ChordKind {
    std::string_view m_Name;
    std::array<int, 3> m_Intervals;
};

constexpr ChordKind kChordKinds[] = {{"", {0, 4, 7}},     {"m", {0, 3, 7}},   {"sus", {0, 5, 7}},
                                     {"sus2", {0, 2, 7}}, {"dim", {0, 3, 6}}, {"7", {0, 4, 10}}};

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (const auto piece : std::views::split(text, separator))
        pieces.emplace_back(piece.begin(), piece.end());
    return pieces;
}

// Takes an ending such as "*4" off a word.
float TakeSuffix(std::string_view& word, char mark, float fallback, const Node& source)
{
    // The last mark counts: '*' on 'riff^2*3' gives 3 and leaves 'riff^2', from which Spell then
    // takes the shift. Without the mark the word stays whole.
    const size_t at = word.rfind(mark);
    if (at == word.npos)
        return fallback;
    const std::optional<double> number = ParseNumber(word.substr(at + 1));
    if (!number || std::abs(*number) > kMostRepeats)
        source.Fail(fmt::format("expected a small number after the {} of '{}'", mark, word));
    word = word.substr(0, at);
    return static_cast<float>(*number);
}

std::vector<Stroke> Repeated(const std::vector<Stroke>& strokes, const Node& layer)
{
    std::vector<Stroke> repeated;
    for (int i = 0; i < layer["repeat"].IntegerOr(1, 1, kMostRepeats); ++i) {
        for (Stroke stroke : strokes) {
            // Only copies after the first ask for 'every', so a single one can do without. With
            // repeat 3, every 0.5 and climb 2, copies start 0, 0.5 and 1 second later, 0, 2 and 4
            // semitones up.
            stroke.m_Start += i == 0 ? 0 : i * layer.Required("every").Number();
            stroke.m_Note.m_Transposition += layer["climb"].FloatOr(0) * static_cast<float>(i);
            stroke.m_Gain *= std::pow(layer["fade"].FloatOr(1), static_cast<float>(i));
            repeated.push_back(stroke);
        }
    }
    return repeated;
}

// Each copy falls somewhere in its own share of the time, which leaves neither long gaps nor heaps.
std::vector<Stroke> Scattered(const std::vector<Stroke>& strokes, const Node& scatter, Dice& dice)
{
    if (!scatter)
        return strokes;
    scatter.AllowOnly("count over pitch gain pan fade");
    const int count = scatter.Required("count").Integer(1, kMostRepeats);
    std::vector<Stroke> scattered;
    for (int i = 0; i < count; ++i) {
        // With a count of 4 over 2 seconds, copy 1 lands between 0.5 and 1 second. The draws are
        // made once for a copy, so its strokes move together.
        const float progress = (static_cast<float>(i) + dice.Unit()) / static_cast<float>(count);
        const float shift = scatter["pitch"].FloatOr(0) * dice.Signed();
        const float pan = scatter["pan"].FloatOr(0) * dice.Signed();
        const float gain =
            (1 - scatter["gain"].FloatOr(0.5f) * dice.Unit()) * std::pow(scatter["fade"].FloatOr(1), progress);
        for (Stroke stroke : strokes) {
            stroke.m_Start += progress * scatter.Required("over").Positive();
            stroke.m_Note.m_Transposition += shift;
            stroke.m_Gain *= gain;
            stroke.m_Pan += pan;
            scattered.push_back(stroke);
        }
    }
    return scattered;
}

}  // namespace

// A tempo of 120 makes a beat of 0.5 seconds. Each word of the chord line except '|' is one bar,
// which its comma-separated chords share evenly.
Score::Score(const Node& sound)
    : m_Patterns(sound["patterns"]), m_Beat(60.0 / (sound["tempo"] ? sound["tempo"].Positive() : 60)),
      m_BeatsInBar(sound["bar"].IntegerOr(4, 1, 32)), m_Swing(sound["swing"].FloatOr(0))
{
    for (const Word& word : Spell(sound["chords"])) {
        if (word.m_Text == "|")
            continue;
        m_Bars.emplace_back();
        for (const std::string_view name : Split(word.m_Text, ','))
            m_Bars.back().push_back(ReadChord(name, word));
    }
}

// What TakeNoteName leaves of the name is the kind: 'F#m' has root 6 and kind 'm', which gives 6,
// 9 and 13.
Score::Chord Score::ReadChord(std::string_view name, const Word& word)
{
    const std::optional<int> root = TakeNoteName(name);
    if (!root)
        word.m_Source->Fail(fmt::format("expected a chord such as F#m, found '{}'", word.m_Text));
    Chord chord;
    for (const int interval : Choose(kChordKinds, name, *word.m_Source).m_Intervals)
        chord.push_back(*root + interval + static_cast<int>(word.m_Transposition));
    return chord;
}

// The words of a line, with its patterns and repeats written out.
std::vector<Score::Word> Score::Spell(const Node& line, float transposition, int depth) const
{
    if (depth > kDeepestPattern)
        line.Fail("this pattern is used inside itself");
    std::vector<Word> words;
    for (std::string_view text : SplitWords(line ? std::string_view(line.Text()) : "")) {
        const int times = static_cast<int>(TakeSuffix(text, '*', 1, line));
        const float shifted = transposition + TakeSuffix(text, '^', 0, line);
        // A word keeps the line it was written in as its source, so a failure inside a pattern is
        // reported there. Shifts add up through nested patterns.
        const std::vector<Word> once =
            m_Patterns[text] ? Spell(m_Patterns[text], shifted, depth + 1) : std::vector{Word{text, shifted, &line}};
        for (int i = 0; i < times; ++i)
            words.insert(words.end(), once.begin(), once.end());
    }
    return words;
}

// One word for each step. Bar lines are checked and left out.
std::vector<Score::Word> Score::Steps(const Node& line, double step) const
{
    std::vector<Word> steps;
    for (const Word& word : Spell(line)) {
        const double bars = static_cast<double>(steps.size()) * step / m_BeatsInBar;
        if (word.m_Text != "|")
            steps.push_back(word);
        else if (std::abs(bars - std::round(bars)) > 1e-3)
            word.m_Source->Fail(fmt::format("expected a bar line after whole bars, found one after {:.2f}", bars));
    }
    // PlayLine takes indices modulo the number of steps, so there must be one.
    if (steps.empty())
        line.Expected("some notes");
    return steps;
}

// Swing delays the half beats.
double Score::TimeOf(double beat) const
{
    // The delay is 0 on the beat and peaks at the half beat: with a swing of 0.2, beat 2.5 falls
    // at 2.6.
    return (beat + m_Swing * (0.5 - std::abs(beat - std::floor(beat) - 0.5))) * m_Beat;
}

float Score::PitchOf(std::string_view name, const Word& word, double beat, const Node& layer) const
{
    const float root = layer["root"] ? ReadPitch(layer["root"]) : kMiddleC;
    if (const std::optional<float> note = ParseNote(name))
        return *note + word.m_Transposition;
    if (name == "x" || name == "o")
        return root + word.m_Transposition;
    if (name.size() != 1 || name[0] < '0' || name[0] > '9' || m_Bars.empty())
        word.m_Source->Fail(fmt::format("expected a note, a pattern or a tone of the chords, found '{}'", name));

    // The small addition keeps a beat that rounding left just short of a bar line from taking the
    // previous bar's chord.
    const double position = beat / m_BeatsInBar + 1e-6;
    const std::vector<Chord>& bar = m_Bars[static_cast<size_t>(position) % m_Bars.size()];
    const Chord& chord = bar[static_cast<size_t>((position - std::floor(position)) * static_cast<double>(bar.size()))];
    // Moves the chord's root to the octave nearest the layer's root: for root 48 and a chord on 9,
    // 39 / 12 rounds to 3, so tone 1 sounds at 45.
    const float octaves = std::round((root - static_cast<float>(chord[0])) / 12);
    // Tone 1 becomes 3, the chord's root; 0 becomes 2, the top tone an octave down; 4 becomes 6,
    // the root an octave up.
    const int tone = name[0] - '0' + 2;  // counted from the root an octave below
    return static_cast<float>(chord[tone % 3] + 12 * (tone / 3 - 1)) + 12 * octaves + word.m_Transposition;
}

std::vector<Stroke> Score::PlayLine(const Node& layer, Dice& dice) const
{
    const double step = layer["step"] ? layer["step"].Positive() : 0.5;
    const std::vector<Word> steps = Steps(layer["notes"], step);
    const auto bars = layer["bars"].Items(layer["bars"] ? 2 : 0, 2);
    const int first = bars.empty() ? 1 : bars[0].Integer(1, kMostRepeats);
    const int last = bars.empty() ? static_cast<int>(m_Bars.size()) : bars[1].Integer(first, kMostRepeats);
    // Bars 2 to 3 of 4 beats at a step of 0.5 make 16 steps, for which the line is repeated or cut
    // short. Without bars it fills the chords; without chords either, it plays once.
    const size_t count = last == 0 ? steps.size() : std::lround((last - first + 1) * m_BeatsInBar / step);

    std::vector<Stroke> strokes;
    for (size_t i = 0; i < count; ++i) {
        const Word& word = steps[i % steps.size()];
        if (word.m_Text == "." || word.m_Text == "-")
            continue;
        size_t held = 1;
        // A hold may run past the line's end into its next lap, but not past the count.
        while (i + held < count && steps[(i + held) % steps.size()].m_Text == "-")
            ++held;
        const double beat = (first - 1) * m_BeatsInBar + static_cast<double>(i) * step;
        // No player strikes twice alike.
        const float gain = (word.m_Text == "o" ? 0.45f : 1) * (1 - 0.15f * dice.Unit());
        const auto seconds = static_cast<float>(TimeOf(beat + static_cast<double>(held) * step) - TimeOf(beat));
        for (const std::string_view name : Split(word.m_Text, '+'))
            strokes.push_back({{PitchOf(name, word, beat, layer), seconds}, TimeOf(beat), gain});
    }
    return strokes;
}

std::vector<Stroke> Score::StrokesOf(const Node& layer, Dice dice) const
{
    std::vector<Stroke> strokes =
        layer["notes"] ? PlayLine(layer, dice) : std::vector{Stroke{{kMiddleC, kPlainLength}}};
    for (Stroke& stroke : strokes) {
        // Set before the copying, because Repeated and Scattered add their own climb, pan and
        // shift to these values.
        stroke.m_Start += layer["at"].FloatOr(0);
        stroke.m_Pan = layer["pan"].FloatOr(0);
        stroke.m_Note.m_Transposition = layer["transpose"].FloatOr(0);
    }
    return Scattered(Repeated(strokes, layer), layer["scatter"], dice);
}

}  // namespace pack
