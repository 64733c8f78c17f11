/*
 * Holds a JSON value in one variant, and builds, reads, compares and writes it. The typed readers
 * go through Expect, which throws on the wrong kind, and access by key goes through Find, which
 * walks the members. Several non-const overloads call their const twin and cast the result. Dump
 * hands the tree to a Writer, which recurses through arrays and objects and appends to a single
 * string.
 */
#include "engine/core/Json.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {

// Goes through the shortest text that reads back as the same float, so 0.1f becomes 0.1 and not
// 0.10000000149011612.
double WidenAsDecimal(float value)
{
    char text[32];
    const char* end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    // from_chars leaves its output alone when it fails, so the plain widening would stand.
    double wide = value;
    std::from_chars(text, end, wide);
    return wide;
}

bool HaveSameMembers(const Json& a, const Json& b)
{
    // Needs unique keys, which Set and operator[] keep. Then equal sizes, with each member of `a`
    // found in `b`, leave no room for an extra key in `b`.
    return a.Size() == b.Size() && std::ranges::all_of(a.AsObject(), [&](const Json::Member& member) {
               const Json* other = b.Find(member.first);
               return other && *other == member.second;
           });
}

class Writer {
public:
    Writer(std::string& out, int indent) : m_Out(out), m_Indent(indent) {}

    void Write(const Json& value)
    {
        if (value.IsNull())
            m_Out += "null";
        else if (value.IsBool())
            m_Out += value.AsBool() ? "true" : "false";
        else if (value.IsInteger())
            m_Out += std::to_string(value.AsInteger());
        else if (value.IsNumber())
            WriteDouble(value.AsNumber());
        else if (value.IsString())
            WriteString(value.AsString());
        else if (value.IsArray())
            WriteList('[', value.AsArray(), ']');
        else
            WriteList('{', value.AsObject(), '}');
    }

private:
    void Write(const Json::Member& member)
    {
        WriteString(member.first);
        m_Out += m_Indent > 0 ? ": " : ":";
        Write(member.second);
    }

    template <class Items>
    void WriteList(char open, const Items& items, char close)
    {
        m_Out += open;
        ++m_Depth;
        for (const auto& item : items) {
            // Only the first item sits at data(), so the commas need no counter.
            if (&item != items.data())
                m_Out += ',';
            BreakLine();
            Write(item);
        }
        // Lowered before the last break, so that the closing bracket lines up with the line that
        // opened it. An empty list gets no break and prints as [] or {}.
        --m_Depth;
        if (!items.empty())
            BreakLine();
        m_Out += close;
    }

    void BreakLine()
    {
        // At depth 2 with an indent of 4 this gives a newline and 8 spaces; with no indent,
        // nothing.
        if (m_Indent > 0)
            m_Out.append(1, '\n').append(m_Depth * m_Indent, ' ');
    }

    void WriteDouble(double value)
    {
        if (!std::isfinite(value)) {
            m_Out += "null";
            return;
        }
        char buffer[32];
        const std::string_view text(buffer, std::to_chars(std::begin(buffer), std::end(buffer), value).ptr);
        m_Out += text;
        // Without this 3.0 would come out as "3" and parse back as an integer. Text such as
        // "1e+30" already reads as a real number and stays as it is.
        if (text.find_first_of(".e") == std::string_view::npos)
            m_Out += ".0";
    }

    void WriteString(std::string_view text)
    {
        m_Out += '"';
        // The loop has no step of its own and relies on DecodeUtf8 to move `position` on.
        for (size_t position = 0; position < text.size();)
            WriteCharacter(DecodeUtf8(text, position));
        m_Out += '"';
    }

    void WriteCharacter(char32_t character)
    {
        switch (character) {
        case '"': m_Out += "\\\""; return;
        case '\\': m_Out += "\\\\"; return;
        case '\b': m_Out += "\\b"; return;
        case '\f': m_Out += "\\f"; return;
        case '\n': m_Out += "\\n"; return;
        case '\r': m_Out += "\\r"; return;
        case '\t': m_Out += "\\t"; return;
        }
        if (character < ' ')
            FormatTo(m_Out, "\\u{0:x4}", static_cast<int>(character));
        else
            AppendUtf8(m_Out, character);
    }

    std::string& m_Out;
    int m_Indent;
    size_t m_Depth = 0;
};

}  // namespace

Json::Json() = default;
Json::Json(bool value) : m_Value(value) {}
Json::Json(int64_t value) : m_Value(value) {}
Json::Json(double value) : m_Value(value) {}
Json::Json(float value) : m_Value(WidenAsDecimal(value)) {}
Json::Json(std::string value) : m_Value(std::move(value)) {}
Json::Json(std::string_view value) : m_Value(std::string(value)) {}
// A null pointer becomes a JSON null, since a std::string cannot be built from one.
Json::Json(const char* value) : Json(value ? Json(std::string(value)) : Json()) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

Json& Json::operator=(Json other) noexcept
{
    m_Value = std::move(other.m_Value);
    return *this;
}

Json Json::Array()
{
    return Array(Elements());
}

Json Json::Array(Elements elements)
{
    Json array;
    array.m_Value = std::move(elements);
    return array;
}

Json Json::Object()
{
    Json object;
    object.m_Value = Members();
    return object;
}

Json Json::Object(std::initializer_list<Member> members)
{
    Json object = Object();
    // Set makes a repeated key keep its first place and take its last value: a=1, b=2, a=3 gives
    // a=3, b=2.
    for (const auto& [key, value] : members)
        object.Set(key, value);
    return object;
}

std::string Json::Dump(int indent) const
{
    std::string text;
    Writer(text, indent).Write(*this);
    return text;
}

std::string_view Json::KindName() const
{
    // Indexed by the variant's alternative, so the names must stay in the order in which m_Value
    // declares its types.
    static constexpr std::string_view kNames[] = {"null",     "a boolean", "an integer", "a real number",
                                                  "a string", "an array",  "an object"};
    return kNames[m_Value.index()];
}

template <class T>
const T& Json::Expect(std::string_view kindName) const
{
    if (const T* value = std::get_if<T>(&m_Value))
        return *value;
    throw std::runtime_error(Format("Expected {0} in JSON, but found {1}", kindName, KindName()));
}

bool Json::AsBool() const
{
    return Expect<bool>("a boolean");
}

int64_t Json::AsInteger() const
{
    return Expect<int64_t>("an integer");
}

double Json::AsNumber() const
{
    // Beyond 2^53 in size an integer may be rounded to a neighbouring double.
    return IsInteger() ? static_cast<double>(AsInteger()) : Expect<double>("a number");
}

const std::string& Json::AsString() const
{
    return Expect<std::string>("a string");
}

const Json::Elements& Json::AsArray() const
{
    return Expect<Elements>("an array");
}

Json::Elements& Json::AsArray()
{
    // The cast is sound because this overload is only called on a value that is not const.
    return const_cast<Elements&>(std::as_const(*this).AsArray());
}

const Json::Members& Json::AsObject() const
{
    return Expect<Members>("an object");
}

Json::Members& Json::AsObject()
{
    return const_cast<Members&>(std::as_const(*this).AsObject());
}

size_t Json::Size() const
{
    if (IsArray())
        return AsArray().size();
    return IsObject() ? AsObject().size() : 0;
}

// The result points into the member vector, so adding or erasing a member can leave it dangling.
const Json* Json::Find(std::string_view key) const
{
    if (!IsObject())
        return nullptr;
    const auto found = std::ranges::find(AsObject(), key, &Member::first);
    return found == AsObject().end() ? nullptr : &found->second;
}

Json* Json::Find(std::string_view key)
{
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::operator[](std::string_view key) const
{
    // Shared by all failed look-ups and never destroyed before exit, so the returned reference
    // outlives the value that was searched.
    static const Json kNull;
    const Json* value = Find(key);
    return value ? *value : kNull;
}

Json& Json::operator[](std::string_view key)
{
    if (Json* value = Find(key))
        return *value;
    // Only a null turns into an object. On any other kind, such as an array, AsObject below
    // throws.
    if (IsNull())
        m_Value = Members();
    return AsObject().emplace_back(std::string(key), Json()).second;
}

const Json& Json::operator[](size_t index) const
{
    // On a value that is no array, AsArray throws std::runtime_error before the index is compared.
    if (index >= AsArray().size())
        throw std::out_of_range(Format("A JSON array of {0} has no element {1}", Size(), index));
    return AsArray()[index];
}

Json& Json::operator[](size_t index)
{
    return const_cast<Json&>(std::as_const(*this)[index]);
}

// `value` is a separate object by the time a member is added, so it may be copied from a part of
// this same object, even though the addition can move the members.
Json& Json::Set(std::string_view key, Json value)
{
    return (*this)[key] = std::move(value);
}

Json& Json::Append(Json value)
{
    if (IsNull())
        m_Value = Elements();
    return AsArray().emplace_back(std::move(value));
}

bool Json::Erase(std::string_view key)
{
    // Contains is also false for a value that is no object, so AsObject below cannot throw.
    if (!Contains(key))
        return false;
    AsObject().erase(std::ranges::find(AsObject(), key, &Member::first));
    return true;
}

bool Json::operator==(const Json& other) const
{
    // Only an integer against a real is compared as doubles, so 3 equals 3.0. Two integers go on
    // to the variant's comparison, which is exact over all 64 bits.
    if (IsNumber() && other.IsNumber() && IsInteger() != other.IsInteger())
        return AsNumber() == other.AsNumber();
    if (IsObject() && other.IsObject())
        return HaveSameMembers(*this, other);
    return m_Value == other.m_Value;
}

}  // namespace engine
