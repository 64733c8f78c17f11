/*
 * Strips the line breaks and tabs from the text, then walks it once and adds new ones around
 * brackets and after commas. Strings are copied whole, so that the brackets and commas in them
 * cause no break.
 */
#include "base/json/JSONPresentationFormatter.h"

#include "Prelude.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace grumm::JSONPresentationFormatter {

namespace {

class Layout {
public:
    explicit Layout(std::string_view json) : m_Json(json)
    {
        for (std::size_t at = 0; at < json.size(); ++at)
            at = json[at] == '"' ? CopyString(at) : CopyToken(at);
    }

    const std::string& Text() const { return m_Text; }

private:
    // Both return the position of the last character that they took.
    std::size_t CopyString(std::size_t opening)
    {
        std::size_t closing = opening + 1;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. In an unclosed string the position may pass the end, where substr just takes
        // what is left.
        while (closing < m_Json.size() && m_Json[closing] != '"')
            closing += m_Json[closing] == '\\' ? 2 : 1;
        m_Text += m_Json.substr(opening, closing - opening + 1);
        return closing;
    }

    std::size_t CopyToken(std::size_t at)
    {
        const char token = m_Json[at];
        if (token == '}' || (token == ']' && HasElementBefore(at)))
            BreakLine(-1);
        m_Text += token;
        if (token == '{' || (token == '[' && HasElementAfter(at)))
            BreakLine(+1);
        else if (token == ',')
            BreakLine(0);
        return at;
    }

    bool HasElementAfter(std::size_t bracket) const
    {
        // When only blanks follow, next is npos, which fails the size test. Both bracket tests
        // find nothing in [ ], so an empty list stays on its line and the depth stays balanced.
        const std::size_t next = m_Json.find_first_not_of(' ', bracket + 1);
        return next < m_Json.size() - 1 && m_Json[next] != ']';
    }

    bool HasElementBefore(std::size_t bracket) const
    {
        const std::size_t previous = m_Json.substr(0, bracket).find_last_not_of(' ');
        return previous != std::string_view::npos && m_Json[previous] != '[';
    }

    void BreakLine(int depthChange)
    {
        m_Depth += depthChange;
        m_Text += '\n';
        // Surplus closing brackets make the depth negative, which would turn into a huge count of
        // tabs.
        m_Text.append(std::max(m_Depth, 0), '\t');
    }

    std::string_view m_Json;
    std::string m_Text;
    int m_Depth = 0;
};

}  // namespace

std::string Format(std::string_view json)
{
    std::string flat(json);
    std::erase_if(flat, [](char c) { return c == '\n' || c == '\t'; });
    return Trim(Layout(flat).Text());
}

}  // namespace grumm::JSONPresentationFormatter
