#pragma once

#include "pack/source/Node.h"

#include <cmath>

namespace pack {

// Pitches are counted in semitones, with middle C (C4) at 60.
constexpr float kMiddleC = 60;

inline float ToHertz(float pitch)
{
    return 440 * std::exp2((pitch - 69) / 12);
}

// Takes a note's letter, and any # or b, off the front of a text. Gives the semitones above C.
std::optional<int> TakeNoteName(std::string_view& text);
// A note such as "F#4".
std::optional<float> ParseNote(std::string_view text);
// A note, or a frequency in hertz.
float ReadPitch(const Node& node);

}  // namespace pack
