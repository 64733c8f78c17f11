/*
 * Turns note names and frequencies into semitones. ReadPitch takes numbers as hertz and hands
 * other text to ParseNote, which adds the octave to what TakeNoteName finds.
 */
#include "pack/sound/Pitch.h"

namespace pack {

std::optional<int> TakeNoteName(std::string_view& text)
{
    constexpr std::string_view kScale = "C.D.EF.G.A.B";
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        return std::nullopt;
    // The index is the semitone, with dots for the black keys: F is 5. Cb gives -1.
    const int natural = static_cast<int>(kScale.find(text[0]));
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    text.remove_prefix(accidental != 0 ? 1 : 0);
    return natural + accidental;
}

std::optional<float> ParseNote(std::string_view text)
{
    const std::optional<int> name = TakeNoteName(text);
    if (!name || text.size() != 1 || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    // F#4 gives 6 + 12 * 5 = 66.
    return static_cast<float>(*name + 12 * (text[0] - '0' + 1));
}

float ReadPitch(const Node& node)
{
    // 880 hertz gives 69 + 12 = 81.
    if (node.IsNumber())
        return 69 + 12 * std::log2(node.Positive() / 440);
    const std::optional<float> note = ParseNote(node.Text());
    if (!note)
        node.Expected("a note such as F#4, or hertz");
    return *note;
}

}  // namespace pack
