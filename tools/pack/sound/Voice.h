#pragma once

#include "pack/source/Dice.h"
#include "pack/source/Node.h"

namespace pack {

using Samples = std::vector<float>;

constexpr std::string_view kVoiceKeys = "wave pitch shift partials fm vibrato tremolo length attack decay sustain "
                                        "release gain drive vowel throat lowpass highpass bandpass resonance";

// What a voice is asked to play. Its own "pitch" and "length", if it has them, win.
struct Note {
    float m_Pitch;
    float m_Seconds;
    float m_Transposition = 0;  // semitones, added to the voice's own pitch too

    auto operator<=>(const Note&) const = default;
};

// One oscillator through its filters and its envelope, from silence to silence.
Samples RenderVoice(const Node& voice, const Note& note, int rate, Dice dice);

}  // namespace pack
