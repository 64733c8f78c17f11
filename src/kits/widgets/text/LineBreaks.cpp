#include "kits/widgets/text/LineBreaks.h"

namespace kits {
namespace {

constexpr std::u32string_view kBlanks = U" \u200b\u3000";
// French sets a blank before these.
constexpr std::u32string_view kSpacedPunctuation = U"!?:;»";
constexpr std::u32string_view kNeverFirst =
    U".,!?:;)]}%…、。，．！？：；）」』】〉》・ー～々ぁぃぅぇぉっゃゅょァィゥェォッャュョะาำๅๆฯ";
constexpr std::u32string_view kNeverLast = U"([{（「『【〈《เแโใไั";

bool IsAmong(char32_t character, std::u32string_view set)
{
    return set.find(character) != set.npos;
}

bool IsWrittenWithoutBlanks(char32_t c)
{
    const bool isThai = c >= 0x0e00 && c <= 0x0e7f;
    const bool isHanOrKana = (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff);
    const bool isFullWidth = c >= 0xff00 && c <= 0xffef;
    return isThai || isHanOrKana || isFullWidth;
}

}  // namespace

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

}  // namespace kits
