/*
 * Walks a pattern once, copying plain text and replacing each braced item with its argument's
 * text, padded to the item's width. ParseItem splits an item and AppendItem lets the argument
 * write itself at the end of the output, then pads what it wrote. Bad patterns end in an
 * exception, and whatever was appended before it stays in the output.
 */
#include "engine/core/Format.h"

#include "engine/core/Strings.h"

#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

// Patterns come from translations too, and a slip there must not ask for gigabytes.
constexpr int kMaxWidth = 10'000;

// What stands between an item's braces: "index[,width][:format]".
struct Item {
    size_t index;
    int width;
    std::string_view format;
};

[[noreturn]] void Reject(std::string_view pattern, std::string_view fault)
{
    // The bad pattern goes in as an argument, so its braces are not parsed again.
    throw std::invalid_argument(Format("The pattern \"{0}\" has {1}", pattern, fault));
}

// Cuts the text at the first separator, and returns what followed it.
std::optional<std::string_view> CutAt(std::string_view& text, char separator)
{
    const size_t position = text.find(separator);
    if (position == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = text.substr(position + 1);
    text = text.substr(0, position);
    return rest;
}

std::optional<Item> ParseItem(std::string_view text)
{
    // The colon is cut first, because a format may hold commas: "0,8:#,##0" gives index 0, width 8
    // and format "#,##0".
    const std::string_view format = CutAt(text, ':').value_or("");
    const std::optional<int> width = ParseInt(CutAt(text, ',').value_or("0"));
    const std::optional<int> index = ParseInt(text);
    if (!index || *index < 0 || !width || *width < -kMaxWidth || *width > kMaxWidth)
        return std::nullopt;
    return Item{static_cast<size_t>(*index), *width, format};
}

void AppendItem(std::string& out, const Item& item, const FormatArgument& argument)
{
    const size_t start = out.size();
    argument.AppendTo(out, item.format);
    if (item.width == 0)
        return;
    // Measured with Utf8Length, not in bytes, and only over what this item added. Width 5 puts
    // three spaces before "ab", -5 puts them after, and longer text is never cut.
    const size_t length = Utf8Length(std::string_view(out).substr(start));
    const size_t width = std::abs(item.width);
    if (length < width)
        out.insert(item.width > 0 ? start : out.size(), width - length, ' ');
}

}  // namespace

void AppendFormatted(std::string& out, std::string_view pattern, std::span<const FormatArgument> arguments)
{
    for (size_t position = 0; position < pattern.size(); ++position) {
        const char character = pattern[position];
        if (character != '{' && character != '}') {
            out += character;
        } else if (pattern.substr(position + 1).starts_with(character)) {
            // Skips the second brace of the pair, so "{{0}}" prints "{0}".
            out += pattern[++position];
        } else {
            const size_t close = pattern.find('}', position);
            if (character == '}' || close == std::string_view::npos)
                Reject(pattern, "an unmatched brace");
            const std::optional<Item> item = ParseItem(pattern.substr(position + 1, close - position - 1));
            if (!item)
                Reject(pattern, "a malformed item");
            if (item->index >= arguments.size())
                Reject(pattern, "an item without an argument");
            AppendItem(out, *item, arguments[item->index]);
            // The loop's own step then moves past the closing brace.
            position = close;
        }
    }
}

}  // namespace engine
