#pragma once

#include "pack/source/SourceError.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// A value of a source document. It remembers where it was written, so every reader below fails with file and line.
// A map keeps its order: its entries are nodes that carry their keys.
class Node {
public:
    enum class Kind { Null, Scalar, List, Map };

    Node() = default;
    Node(Kind kind, Place place) : m_Kind(kind), m_Place(std::move(place)) {}
    static Node Scalar(std::string text, bool quoted, Place place);

    bool IsScalar() const { return m_Kind == Kind::Scalar; }
    bool IsList() const { return m_Kind == Kind::List; }
    bool IsMap() const { return m_Kind == Kind::Map; }
    bool IsQuoted() const { return m_Quoted; }
    // Whether it was written as a block ("|" or ">"), whose text begins on the line below its place.
    bool IsBlock() const { return m_Block; }
    void SetBlock() { m_Block = true; }
    bool IsNumber() const;
    explicit operator bool() const { return m_Kind != Kind::Null; }

    const Place& Where() const { return m_Place; }
    const std::string& Key() const { return m_Key; }
    // Where the key of a map's entry was written, which may be the line above its value; else where the value was.
    const Place& KeyWhere() const { return m_KeyPlace.m_File ? m_KeyPlace : m_Place; }
    void SetKeyWhere(Place place) { m_KeyPlace = std::move(place); }

    const std::string& Text() const;
    double Number() const;
    float Float() const { return static_cast<float>(Number()); }
    float Positive() const;
    int Integer(int least, int most) const;
    bool Bool() const;

    // The same for a value that may be left out.
    std::string TextOr(std::string_view fallback) const { return *this ? Text() : std::string(fallback); }
    float FloatOr(float fallback) const { return *this ? Float() : fallback; }
    int IntegerOr(int fallback, int least, int most) const { return *this ? Integer(least, most) : fallback; }
    bool BoolOr(bool fallback) const { return *this ? Bool() : fallback; }

    // A list's items. Null reads as none, and any other value as a list of itself.
    std::span<const Node> Items() const;
    std::span<const Node> Items(size_t least, size_t most) const;
    // A map's entries. Null reads as none.
    std::span<const Node> Entries() const;
    // A list's items or a map's entries.
    std::vector<Node>& Children() { return m_Children; }

    // Null when the key is missing.
    const Node& operator[](std::string_view key) const;
    const Node& Required(std::string_view key) const;
    Node* Find(std::string_view key);
    const Node* Find(std::string_view key) const;
    // Catches misspelt keys. The known ones are given in one string, with blanks between them.
    void AllowOnly(std::string_view keys) const;

    void Append(Node item);
    void Set(std::string key, Node value);
    // Removes an entry and returns it, or null.
    Node Take(std::string_view key);
    // Takes another value, and keeps the key.
    void Become(Node other);
    // Lays another value over this one: maps merge deeply, null removes a key, and anything else replaces.
    void Merge(const Node& over);

    [[noreturn]] void Fail(const std::string& message) const;
    // Fails with "expected <what>", and says what was there.
    [[noreturn]] void Expected(std::string_view what) const;

private:
    Kind m_Kind = Kind::Null;
    bool m_Quoted = false;
    bool m_Block = false;
    Place m_Place;
    Place m_KeyPlace;
    std::string m_Key;
    std::string m_Text;
    std::vector<Node> m_Children;
};

// The row of a table whose m_Name is the given one. Failing that, the node's error lists the choices.
template <typename Table>
const auto& Choose(const Table& table, std::string_view name, const Node& node)
{
    std::string choices;
    for (const auto& row : table) {
        if (row.m_Name == name)
            return row;
        choices.append(" ").append(row.m_Name);
    }
    node.Fail("unknown '" + std::string(name) + "'; expected one of:" + choices);
}

std::optional<double> ParseNumber(std::string_view text);
std::vector<std::string_view> SplitWords(std::string_view text);

}  // namespace pack
