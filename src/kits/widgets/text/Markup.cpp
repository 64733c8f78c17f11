/*
 * Turns UTF-8 text into characters with a color for each, taking color tags out on the way. Open
 * colors form a stack: a hex tag pushes, [-] pops, and each character takes the top one, or none
 * when the stack is empty. The two lists stay equally long.
 */
#include "kits/widgets/text/Markup.h"

#include "engine/core/Scratch.h"
#include "engine/core/Strings.h"

namespace kits {
namespace {

constexpr std::string_view kLongestTag = "[rrggbbaa]";

// Applies the tag that `text` begins with and gives its length; 0 when there is none.
size_t ReadTag(std::string_view text, std::vector<Color32>& open)
{
    // The bracket must close within the longest tag's length; otherwise it is ordinary text.
    const size_t close = text.starts_with('[') ? text.substr(0, kLongestTag.size()).find(']') : text.npos;
    if (close == text.npos)
        return 0;
    const std::string_view tag = text.substr(1, close - 1);
    if (tag == "-") {
        // A [-] with no color open is still swallowed.
        if (!open.empty())
            open.pop_back();
        return close + 1;
    }
    // Short words in brackets, such as [b], stay in the text.
    const std::optional<Color> color = tag.size() >= 6 && tag.front() != '#' ? Color::FromHex(tag) : std::nullopt;
    if (color)
        open.push_back(*color);
    return color ? close + 1 : 0;
}

}  // namespace

void MarkedText::Parse(std::string_view utf8, bool usesMarkup)
{
    characters.clear();
    colors.clear();
    Scratch<Color32> open;
    for (size_t at = 0; at < utf8.size();) {
        if (const size_t length = usesMarkup ? ReadTag(utf8.substr(at), open) : 0) {
            at += length;
        } else if (const char32_t character = DecodeUtf8(utf8, at); character != '\r') {
            characters.push_back(character == '\t' ? U' ' : character);
            colors.push_back(open.empty() ? std::nullopt : std::optional(open.back()));
        }
    }
}

}  // namespace kits
