#include "kits/widgets/text/LineBreaks.h"

namespace kits {
namespace {

constexpr std::u32string_view kBlanks = U" \u200b\u3000";
// French sets a blank before these.
constexpr std::u32string_view kSpacedPunctuation = U"!?:;»";
// As a Japanese text is set: closing brackets and punctuation, small kana, long-vowel and iteration marks never begin a
// line, and opening brackets never end one. Thai keeps its vowels and marks with the consonant before.
constexpr std::u32string_view kNeverFirst =
    U".,!?:;)]}%…‼⁇⁈⁉、。，．！？：；）］｝｠」』】〕〗〙〛〉》〟・ー～〜゛゜ゝゞヽヾ々〻"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ"
    U"ะาำๅๆฯ";
constexpr std::u32string_view kNeverLast = U"([{（［｛｟「『【〔〖〘〚〈《〝｢เแโใไั";
// After these a Japanese phrase has ended.
constexpr std::u32string_view kPhraseEnds = U"、。，．！？：；）］｝｠」』】〕〗〙〛〉》〟・…‼⁇⁈⁉｡｣､";
// Particles that end a phrase when they follow a word of kanji or katakana: コースの｜あちこち, ランは｜すぐ. を is
// never anything else.
constexpr std::u32string_view kParticles = U"はがにでとへもの";

bool IsAmong(char32_t character, std::u32string_view set)
{
    return set.find(character) != set.npos;
}

bool IsKatakana(char32_t c)
{
    return (c >= 0x30a1 && c <= 0x30fa) || c == U'ー' || (c >= 0x31f0 && c <= 0x31ff) || (c >= 0xff66 && c <= 0xff9f);
}

bool IsHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x309f;
}

bool IsKanji(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || c == U'々' ||
           c == U'〆' || c == U'〇';
}

bool IsJapanese(char32_t c)
{
    return IsHiragana(c) || IsKatakana(c) || IsKanji(c) || (c >= 0x3000 && c <= 0x303f) || (c >= 0xff00 && c <= 0xffef);
}

bool IsWithinPhrase(char32_t before, char32_t after)
{
    // Where Japanese meets a number or another script, a phrase ends.
    if (!IsJapanese(before) || !IsJapanese(after))
        return false;
    if (IsAmong(before, kPhraseEnds) || IsAmong(after, kNeverLast) || before == U'を')
        return false;
    return !(IsHiragana(before) && (IsKanji(after) || IsKatakana(after)));
}

}  // namespace

bool IsWrittenWithoutBlanks(char32_t c)
{
    const bool isThai = c >= 0x0e00 && c <= 0x0e7f;
    const bool isHanOrKana = (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff);
    const bool isFullWidth = c >= 0xff00 && c <= 0xffef;
    return isThai || isHanOrKana || isFullWidth;
}

bool IsBlank(char32_t character)
{
    return IsAmong(character, kBlanks);
}

bool MayBreakBetween(char32_t before, char32_t after)
{
    if (IsBlank(after))
        return false;
    if (IsBlank(before))
        return !IsAmong(after, kSpacedPunctuation);
    if (before == '-')
        return after < '0' || after > '9';
    // A number keeps the counter or unit that follows it: 30回, 5個.
    if (before >= '0' && before <= '9')
        return false;
    return (IsWrittenWithoutBlanks(before) || IsWrittenWithoutBlanks(after)) && !IsAmong(after, kNeverFirst) &&
           !IsAmong(before, kNeverLast);
}

bool SplitsPhrase(char32_t twoBefore, char32_t before, char32_t after)
{
    const bool endsWithParticle = IsAmong(before, kParticles) && (IsKanji(twoBefore) || IsKatakana(twoBefore));
    return IsWithinPhrase(before, after) && !(endsWithParticle && IsHiragana(after));
}

bool IsLoneCharacter(std::u32string_view line)
{
    const size_t first = line.find_first_not_of(kBlanks);
    if (first == line.npos || !IsWrittenWithoutBlanks(line[first]) || IsAmong(line[first], kNeverFirst))
        return false;
    const std::u32string_view rest = line.substr(first + 1);
    return std::ranges::all_of(rest, [](char32_t c) { return IsAmong(c, kNeverFirst) || IsBlank(c); });
}

}  // namespace kits
