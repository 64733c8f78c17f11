/*
 * Builds a copy of a tree in which mentions of parameters are replaced by their values and scalars
 * that begin with "=" are worked out. FillParameters walks lists and maps, and sends each scalar
 * to FillScalar and each key to FillText. ReadMention tells both whether a mention starts at a
 * position, and how long it is. Arithmetic sees the text after filling, so it knows nothing of
 * parameters.
 */
#include "pack/source/Parameters.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace pack {
namespace {

// Works out + - * / and brackets.
class Arithmetic {
public:
    Arithmetic(std::string_view text, const Node& source) : m_Rest(text), m_Source(source) {}

    double Result()
    {
        const double value = Sum();
        // Text left over is an error, as in "2 3". The other test catches a division by zero,
        // which gives infinity.
        if (!m_Rest.empty() || !std::isfinite(value))
            Fail();
        return value;
    }

private:
    double Sum()
    {
        // Works from left to right, so 8-3-2 is 3. Each operand is a whole Product, so in 2+3*4
        // the 12 is ready before it is added.
        for (double value = Product();;) {
            if (Accept('+'))
                value += Product();
            else if (Accept('-'))
                value -= Product();
            else
                return value;
        }
    }

    double Product()
    {
        for (double value = Factor();;) {
            if (Accept('*'))
                value *= Factor();
            else if (Accept('/'))
                value /= Factor();
            else
                return value;
        }
    }

    double Factor()
    {
        // Accept also drops the blanks in front of a number, which from_chars would not skip.
        if (Accept('-'))
            return -Factor();
        if (!Accept('('))
            return Literal();
        const double value = Sum();
        if (!Accept(')'))
            Fail();
        return value;
    }

    double Literal()
    {
        double value = 0;
        const auto [end, error] = std::from_chars(m_Rest.data(), m_Rest.data() + m_Rest.size(), value);
        if (error != std::errc())
            Fail();
        m_Rest.remove_prefix(end - m_Rest.data());
        return value;
    }

    bool Accept(char symbol)
    {
        while (m_Rest.starts_with(' '))
            m_Rest.remove_prefix(1);
        const bool found = m_Rest.starts_with(symbol);
        m_Rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    [[noreturn]] void Fail() const { m_Source.Expected("arithmetic of numbers, known parameters and + - * / ( )"); }

    std::string_view m_Rest;
    const Node& m_Source;
};

struct Mention {
    const Node* m_Value = nullptr;
    size_t m_Length = 0;
};

// The parameter that the text begins with, if any.
Mention ReadMention(std::string_view text, bool quoted, const Node& parameters, const Node& source)
{
    if (!text.starts_with('$'))
        return {};
    // Braces demand a known name and work in quoted text too.
    if (const size_t close = text.find('}'); text.starts_with("${") && close != text.npos) {
        const std::string_view name = text.substr(2, close - 2);
        if (!parameters.Find(name))
            source.Fail(fmt::format("the parameter '{}' has no value in 'params' or 'with'", name));
        return {parameters.Find(name), close + 1};
    }
    size_t length = 1;
    // The longest run counts: "$size2" looks for "size2", not for "size" followed by a 2.
    while (length < text.size() && (std::isalnum(static_cast<unsigned char>(text[length])) || text[length] == '_'))
        ++length;
    // A bare mention in quoted text, or of an unknown name, gets no value, and FillText then
    // copies it as plain text.
    return {quoted ? nullptr : parameters.Find(text.substr(1, length - 1)), length};
}

std::string FillText(std::string_view text, bool quoted, const Node& parameters, const Node& source)
{
    std::string filled;
    while (!text.empty()) {
        // Tested first, or the second "$" would begin a mention: "$${a}" comes out as "${a}".
        if (text.starts_with("$${")) {
            filled += "${";
            text.remove_prefix(3);
        } else if (const Mention mention = ReadMention(text, quoted, parameters, source); mention.m_Value) {
            // Null fills in as nothing, and a list or map fails in Text. The inserted text is not
            // searched for further mentions.
            filled += mention.m_Value->TextOr("");
            text.remove_prefix(mention.m_Length);
        } else {
            filled += text.front();
            text.remove_prefix(1);
        }
    }
    return filled;
}

Node FillScalar(const Node& node, const Node& parameters)
{
    const Mention whole = ReadMention(node.Text(), node.IsQuoted(), parameters, node);
    // A scalar that is nothing but one mention becomes the parameter's node itself, so it can turn
    // into a list or a map.
    if (whole.m_Value && whole.m_Length == node.Text().size())
        return *whole.m_Value;
    std::string text = FillText(node.Text(), node.IsQuoted(), parameters, node);
    // Values are pasted as text before the sum is done: with w as 3, "=$w*2" gives 6, but with w
    // as 1+2 it gives 5. Twelve digits hide rounding, so 0.1+0.2 is 0.3.
    if (!node.IsQuoted() && text.size() > 1 && text.starts_with('='))
        text = fmt::format("{:.12g}", Arithmetic(std::string_view(text).substr(1), node).Result());
    Node filled = Node::Scalar(std::move(text), node.IsQuoted(), node.Where());
    if (node.IsBlock())
        filled.SetBlock();
    return filled;
}

}  // namespace

Node FillParameters(const Node& node, const Node& parameters)
{
    if (node.IsScalar())
        return FillScalar(node, parameters);
    if (node.IsList()) {
        Node list(Node::Kind::List, node.Where());
        for (const Node& item : node.Items())
            list.Append(FillParameters(item, parameters));
        return list;
    }
    if (node.IsMap()) {
        Node map(Node::Kind::Map, node.Where());
        for (const Node& entry : node.Entries()) {
            Node filled = FillParameters(entry, parameters);
            filled.SetKeyWhere(entry.KeyWhere());
            // When two keys are the same after filling, the later entry replaces the earlier.
            map.Set(FillText(entry.Key(), false, parameters, entry), std::move(filled));
        }
        return map;
    }
    return node;
}

}  // namespace pack
