#pragma once

#include <string>
#include <string_view>

// The pieces of JSON text that the member form and the record form share.
namespace TessNetClient {

enum class NonAscii { Keep, Escape };

// The text in quotes, escaped. A byte that is not UTF-8 becomes U+FFFD, so that the result always parses.
std::string Quoted(std::string_view text, NonAscii nonAscii = NonAscii::Keep);

// At most 15 significant digits: "0.1", "3", "1E+20". JSON cannot hold what is not finite, so that is "null".
std::string NumberText(double number);

template <class Items, class Write>
std::string JoinEnclosed(std::string_view open, const Items& items, std::string_view separator, std::string_view close,
                         Write write)
{
    std::string text(open);
    std::string_view before;
    for (const auto& item : items) {
        text.append(before).append(write(item));
        before = separator;
    }
    return text.append(close);
}

}  // namespace TessNetClient
