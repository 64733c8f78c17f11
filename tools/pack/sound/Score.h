#pragma once

#include "pack/sound/Voice.h"

namespace pack {

constexpr std::string_view kScoreKeys = "tempo bar swing chords patterns";
constexpr std::string_view kLayerKeys = "at notes step bars root transpose repeat every climb fade scatter pan";

struct Stroke {
    Note m_Note;
    double m_Start = 0;  // seconds
    float m_Gain = 1;
    float m_Pan = 0;  // from -1, left, to 1
};

// A sound's tempo, chords and patterns, by which it works out when each layer plays what.
class Score {
public:
    explicit Score(const Node& sound);

    // How long the chords last; 0 without any.
    double Seconds() const { return static_cast<double>(m_Bars.size()) * m_BeatsInBar * m_Beat; }

    std::vector<Stroke> StrokesOf(const Node& layer, Dice dice) const;

private:
    struct Word {
        std::string_view m_Text;
        float m_Transposition;
        const Node* m_Source;
    };
    using Chord = std::vector<int>;  // semitones above C, from the root up

    std::vector<Word> Spell(const Node& line, float transposition = 0, int depth = 0) const;
    std::vector<Word> Steps(const Node& line, double step) const;
    std::vector<Stroke> PlayLine(const Node& layer, Dice& dice) const;
    float PitchOf(std::string_view name, const Word& word, double beat, const Node& layer) const;
    double TimeOf(double beat) const;
    static Chord ReadChord(std::string_view name, const Word& word);

    const Node& m_Patterns;
    double m_Beat;  // seconds
    double m_BeatsInBar;
    double m_Swing;
    std::vector<std::vector<Chord>> m_Bars;
};

}  // namespace pack
