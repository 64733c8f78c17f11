#pragma once

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace TessNetClient {

class TessNetSerialisable;

// Messages and their records have several owners. Null stands for an absent one.
template <class T>
using Shared = std::shared_ptr<T>;

// A text that may be absent, which the wire writes as null. It starts absent; an absent text reads as an empty one.
class Text : public std::string {
public:
    Text() = default;
    Text(std::nullopt_t) {}
    Text(std::string text) : std::string(std::move(text)), m_WasSet(true) {}
    Text(std::string_view text) : Text(std::string(text)) {}
    Text(const char* text) : Text(std::string(text)) {}

    bool IsAbsent() const { return !m_WasSet && empty(); }

private:
    bool m_WasSet = false;
};

// A list that may be absent, which the wire writes as null. It starts absent; an absent list reads as an empty one.
// A list of messages holds null in place of each element that could not be read.
template <class T>
class List : public std::vector<T> {
public:
    List() = default;
    List(std::vector<T> elements) : std::vector<T>(std::move(elements)), m_WasSet(true) {}
    List(std::initializer_list<T> elements) : std::vector<T>(elements), m_WasSet(true) {}

    static List Empty() { return List(std::vector<T>()); }

    bool IsAbsent() const { return !m_WasSet && this->empty(); }

private:
    bool m_WasSet = false;
};

struct WireValue;
using WireMap = engine::OrderedMap<std::string, WireValue>;

// Any value that a message can hold. It keeps its exact type: an int never equals an int64_t.
struct WireValue : std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                                std::vector<WireValue>, Shared<WireMap>, Shared<TessNetSerialisable>> {
    using variant::variant;

    // Parsed JSON as it stands: objects become maps, whatever their tags.
    static WireValue FromJson(const engine::Json& json);
    engine::Json ToJson() const;

    bool IsNull() const { return index() == 0; }
    // Null when the value is of another type.
    template <class T>
    const T* As() const
    {
        return std::get_if<T>(this);
    }
};

// Joins lambdas into one visitor of a WireValue.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace TessNetClient
