#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A JSON value. Objects keep their keys in the order of insertion, and 64-bit integers are kept apart from doubles.
// Reading a value as a kind that it is not throws std::runtime_error.
class Json {
public:
    using Member = std::pair<std::string, Json>;
    using Elements = std::vector<Json>;
    using Members = std::vector<Member>;

    // Text that nests deeper than this does not parse.
    static constexpr size_t kMaxDepth = 128;

    Json();
    Json(std::nullptr_t) : Json() {}
    Json(bool value);
    Json(int64_t value);
    template <std::integral T>
    Json(T value) : Json(static_cast<int64_t>(value))
    {
    }
    Json(double value);
    Json(float value);  // as the decimal that it prints as: 0.1f gives 0.1
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(const void*) = delete;  // or any pointer would become `true`

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;  // by value, so that a value can be assigned one of its own parts
    ~Json();

    static Json Array();
    static Json Array(Elements elements);
    static Json Object();
    // Json::Object({{"name", "Grumm"}, {"level", 3}})
    static Json Object(std::initializer_list<Member> members);

    // Nothing on bad text. Of two equal keys the later value stands, in the place of the earlier.
    static std::optional<Json> Parse(std::string_view text);
    // Compact text, or a line a value when `indent` is positive. It always parses back: a double keeps its point, one
    // that is not finite is written as null, and a byte that is not UTF-8 as U+FFFD.
    std::string Dump(int indent = 0) const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_Value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_Value); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(m_Value); }
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(m_Value); }
    bool IsString() const { return std::holds_alternative<std::string>(m_Value); }
    bool IsArray() const { return std::holds_alternative<Elements>(m_Value); }
    bool IsObject() const { return std::holds_alternative<Members>(m_Value); }
    // For messages: "null", "an integer", "an array" and so on.
    std::string_view KindName() const;

    bool AsBool() const;
    int64_t AsInteger() const;
    double AsNumber() const;  // an integer will do
    const std::string& AsString() const;
    const Elements& AsArray() const;
    Elements& AsArray();
    const Members& AsObject() const;
    Members& AsObject();

    // The number of elements or members; 0 for any other kind.
    size_t Size() const;

    // Null when the key is missing or this is no object. A look-up walks the members.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // A missing key reads as null through a const value, and is added to one that is not const.
    const Json& operator[](std::string_view key) const;
    Json& operator[](std::string_view key);
    // Throws std::out_of_range past the end.
    const Json& operator[](size_t index) const;
    Json& operator[](size_t index);

    // Both return the stored value, and turn a null into the object or array that they need.
    Json& Set(std::string_view key, Json value);
    Json& Append(Json value);
    // Whether the key was there.
    bool Erase(std::string_view key);

    // Numbers compare by value, whatever their kind; the order of an object's keys does not matter.
    bool operator==(const Json& other) const;

private:
    template <class T>
    const T& Expect(std::string_view kindName) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Elements, Members> m_Value;
};

}  // namespace engine
