/*
 * Implements the value tree that sources are read into: checked readers, lookup by key, and edits
 * that lay one tree over another. Readers parse the stored text at each call and end in Expected
 * when it does not fit, which throws with the node's place. Lookups scan a map's entries in order,
 * and a missing key reads as a null node, so optional values need no test. Set, Take, Become and
 * Merge look after the keys, because a map's entry carries its own.
 */
#include "pack/source/Node.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace pack {

std::optional<double> ParseNumber(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" is no number. from_chars also reads "inf" and
    // "nan", which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitWords(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    std::vector<std::string_view> words;
    for (size_t start = text.find_first_not_of(kBlanks); start != text.npos;) {
        const size_t end = text.find_first_of(kBlanks, start);
        // For a last word that reaches the end of the text, `end` is npos: substr stops at the
        // end, and the next search finds nothing. The words are views into the caller's text.
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(kBlanks, end);
    }
    return words;
}

Node Node::Scalar(std::string text, bool quoted, Place place)
{
    Node node(Kind::Scalar, std::move(place));
    node.m_Text = std::move(text);
    node.m_Quoted = quoted;
    return node;
}

bool Node::IsNumber() const
{
    return IsScalar() && !m_Quoted && ParseNumber(m_Text);
}

const std::string& Node::Text() const
{
    if (!IsScalar())
        Expected("a text");
    return m_Text;
}

double Node::Number() const
{
    // Quotes do not matter here, unlike in IsNumber. Nodes other than scalars have an empty text,
    // so they fail too.
    const std::optional<double> number = ParseNumber(m_Text);
    if (!number)
        Expected("a number");
    return *number;
}

float Node::Positive() const
{
    if (Float() <= 0)
        Expected("a number above 0");
    return Float();
}

int Node::Integer(int least, int most) const
{
    const std::optional<double> number = ParseNumber(m_Text);
    // The range is tested on the double, before the cast, which would be undefined for a value too
    // large for an int. "1e2" passes as 100.
    if (!number || *number != std::floor(*number) || *number < least || *number > most)
        Expected(fmt::format("a whole number from {} to {}", least, most));
    return static_cast<int>(*number);
}

bool Node::Bool() const
{
    if (m_Text != "true" && m_Text != "false")
        Expected("true or false");
    return m_Text == "true";
}

std::span<const Node> Node::Items() const
{
    // The span points at this very node, so it must not outlive it. Null falls through to its
    // empty children.
    if (IsScalar() || IsMap())
        return {this, 1};
    return m_Children;
}

std::span<const Node> Node::Items(size_t least, size_t most) const
{
    const std::span<const Node> items = Items();
    if (items.size() < least)
        Expected(fmt::format("a list of {}{}", least == most ? "" : "at least ", least));
    if (items.size() > most)
        Expected(fmt::format("a list of {}{}", least == most ? "" : "at most ", most));
    return items;
}

std::span<const Node> Node::Entries() const
{
    if (*this && !IsMap())
        Expected("a map");
    return m_Children;
}

const Node* Node::Find(std::string_view key) const
{
    if (!IsMap())
        return nullptr;
    const auto entry = std::ranges::find(m_Children, key, &Node::m_Key);
    return entry == m_Children.end() ? nullptr : &*entry;
}

Node* Node::Find(std::string_view key)
{
    return const_cast<Node*>(std::as_const(*this).Find(key));
}

const Node& Node::operator[](std::string_view key) const
{
    static const Node kMissing;
    const Node* entry = Find(key);
    return entry ? *entry : kMissing;
}

const Node& Node::Required(std::string_view key) const
{
    const Node& entry = (*this)[key];
    // A key that is present with a null value counts as missing.
    if (!entry)
        Expected(fmt::format("a map with the key '{}'", key));
    return entry;
}

void Node::AllowOnly(std::string_view keys) const
{
    const std::vector<std::string_view> known = SplitWords(keys);
    for (const Node& entry : Entries()) {
        if (std::ranges::find(known, entry.m_Key) == known.end())
            entry.Fail(fmt::format("unknown key '{}'; expected one of: {}", entry.m_Key, keys));
    }
}

void Node::Append(Node item)
{
    item.m_Key.clear();
    m_Children.push_back(std::move(item));
}

void Node::Set(std::string key, Node value)
{
    value.m_Key = std::move(key);
    // An entry that is replaced keeps its position in the map.
    if (Node* entry = Find(value.m_Key))
        *entry = std::move(value);
    else
        m_Children.push_back(std::move(value));
}

Node Node::Take(std::string_view key)
{
    Node* entry = Find(key);
    if (!entry)
        return {};
    Node taken = std::move(*entry);
    // Erasing moves the later entries, so pointers and references to entries obtained earlier no
    // longer hold.
    m_Children.erase(m_Children.begin() + (entry - m_Children.data()));
    return taken;
}

void Node::Become(Node other)
{
    other.m_Key = std::move(m_Key);
    *this = std::move(other);
}

// With {a: 1, b: {c: 2}} below and {a: null, b: {d: 3}} above, the result is {b: {c: 2, d: 3}}.
void Node::Merge(const Node& over)
{
    if (!IsMap() || !over.IsMap()) {
        Become(over);
        return;
    }
    m_Place = over.m_Place;
    for (const Node& entry : over.m_Children) {
        Node* under = Find(entry.m_Key);
        // A null that meets no entry is kept, so it still removes the key when this map is itself
        // laid over another.
        if (!under)
            m_Children.push_back(entry);
        else if (entry)
            under->Merge(entry);
        else
            Take(entry.m_Key);
    }
}

void Node::Fail(const std::string& message) const
{
    throw SourceError(m_Place, message);
}

void Node::Expected(std::string_view what) const
{
    const std::string found = IsScalar() ? "'" + m_Text + "'"
                              : IsList() ? fmt::format("a list of {}", m_Children.size())
                              : IsMap()  ? "a map"
                                         : "nothing";
    Fail(fmt::format("expected {}{}, found {}", what, m_Key.empty() ? "" : " for '" + m_Key + "'", found));
}

}  // namespace pack
