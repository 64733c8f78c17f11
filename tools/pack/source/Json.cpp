/*
 * Writes a node tree as JSON by appending to a single string. Write recurses through lists and
 * maps, and hands scalars to ScalarJson, which decides between a bare value and a quoted one. Keys
 * and texts both pass through QuoteJson.
 */
#include "pack/source/Json.h"

#include <fmt/format.h>

namespace pack {
namespace {

// "007" and "12e345" are likelier to be an id and a colour than numbers.
bool ReadsAsNumber(const Node& node)
{
    if (!node.IsNumber())
        return false;
    const std::string_view digits = std::string_view(node.Text()).substr(node.Text().find_first_not_of("+-"));
    // The sign is already cut off, so "-007" counts as padded, while "0" and "0.5" do not.
    const bool padded = digits.size() > 1 && digits[0] == '0' && digits[1] != '.';
    // "12e005" has six characters and no point or sign, so it stays text; "1.5e10" has six too,
    // but its point makes it a number.
    const bool likeColour = (digits.size() == 6 || digits.size() == 8) && digits.find_first_of("eE") != digits.npos &&
                            digits.find_first_of(".+-") == digits.npos;
    return !padded && !likeColour;
}

std::string ScalarJson(const Node& node)
{
    const std::string& text = node.Text();
    if (!node.IsQuoted() && (text == "true" || text == "false"))
        return text;
    if (!ReadsAsNumber(node))
        return QuoteJson(text);
    // Whole numbers are copied, since ticks and ids do not fit a double.
    if (text.find_first_of(".eE") == text.npos)
        return text.substr(text.starts_with('+') ? 1 : 0);
    // Printed anew, since JSON has no form like ".5". The added ".0" keeps a fraction type
    // visible: "1e3" becomes 1000.0.
    const std::string number = fmt::format("{}", node.Number());
    return number.find_first_of(".e") == number.npos ? number + ".0" : number;
}

void Write(const Node& node, std::string& json)
{
    if (!node.IsList() && !node.IsMap()) {
        json += node ? ScalarJson(node) : "null";
        return;
    }
    json += node.IsMap() ? '{' : '[';
    const char* separator = "";
    for (const Node& child : node.IsMap() ? node.Entries() : node.Items()) {
        json += std::exchange(separator, ",");
        if (node.IsMap())
            json += QuoteJson(child.Key()) + ':';
        Write(child, json);
    }
    json += node.IsMap() ? '}' : ']';
}

}  // namespace

std::string ToJson(const Node& node)
{
    std::string json;
    Write(node, json);
    return json;
}

std::string QuoteJson(std::string_view text)
{
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\')
            quoted += {'\\', character};
        else if (character == '\n')
            quoted += "\\n";
        else if (static_cast<unsigned char>(character) < ' ')
            quoted += fmt::format("\\u{:04x}", static_cast<int>(character));
        else
            quoted += character;
    }
    return quoted + '"';
}

}  // namespace pack
