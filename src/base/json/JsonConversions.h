#pragma once

#include "Prelude.h"
#include "engine/core/Strings.h"

#include <stdexcept>

// From JSON values to C++ types and back. Here the kinds are bool, int64_t (a number without a point), double (one with
// a point), std::string, Json::Elements (a list), and Json, which stands for a map.
namespace grumm {

// The value, when it is of exactly that kind.
template <class T>
std::optional<T> JsonAs(const Json& value)
{
    const auto when = [&](bool isKind, auto read) { return isKind ? std::optional<T>(read(value)) : std::nullopt; };
    if constexpr (std::is_same_v<T, bool>)
        return when(value.IsBool(), [](auto& json) { return json.AsBool(); });
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return when(value.IsInteger(), [](auto& json) { return json.AsInteger(); });
    else if constexpr (std::is_same_v<T, double>)
        return when(value.IsNumber() && !value.IsInteger(), [](auto& json) { return json.AsNumber(); });
    else if constexpr (std::is_same_v<T, std::string>)
        return when(value.IsString(), [](auto& json) { return json.AsString(); });
    else if constexpr (std::is_same_v<T, Json::Elements>)
        return when(value.IsArray(), [](auto& json) { return json.AsArray(); });
    else if constexpr (std::is_same_v<T, Json>)
        return when(value.IsObject(), [](auto& json) { return json; });
    else
        return std::nullopt;
}

namespace ArrayUtils {

void WarnOfFailedCast(const Json& element);

// A whole number becomes any type of number, and throws std::invalid_argument for any other T. Null gives an empty
// slot, and so does an element of another kind, with a warning.
template <class T>
std::optional<T> ConvertElement(const Json& element)
{
    if (element.IsInteger()) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            return static_cast<T>(element.AsInteger());
        throw std::invalid_argument(
            "Casting from long to anything other than int, float, double or long is not allowed.");
    }
    std::optional<T> converted = JsonAs<T>(element);
    if (!converted && !element.IsNull())
        WarnOfFailedCast(element);
    return converted;
}

template <class T>
std::vector<std::optional<T>> ConvertArray(const Json::Elements& elements)
{
    std::vector<std::optional<T>> converted;
    for (const Json& element : elements)
        converted.push_back(ConvertElement<T>(element));
    return converted;
}

}  // namespace ArrayUtils

namespace DictionaryUtils {

// True when the key holds a T. Otherwise `value` becomes zero or empty.
template <class T>
bool TryGetValue(const Json& map, std::string_view key, T& value)
{
    const std::optional<T> found = JsonAs<T>(map[key]);
    value = found.value_or(T{});
    return found.has_value();
}

}  // namespace DictionaryUtils

namespace Dictionary_Extensions {

// The default when the key is missing. An int is parsed from a text, and a bool may be; the default stands in for a
// text that does not parse. Null gives an empty T, and a value of another kind throws std::runtime_error.
template <class T>
T GetValueOrDefault(const Json& map, std::string_view key, T defaultValue = {})
{
    const Json* stored = map.Find(key);
    if (!stored)
        return defaultValue;
    if (std::optional<T> value = JsonAs<T>(*stored))
        return *std::move(value);
    if constexpr (std::is_same_v<T, bool>)
        return ParseBool(stored->AsString()).value_or(defaultValue);
    else if constexpr (std::is_same_v<T, int>)
        return ParseInt(stored->AsString()).value_or(defaultValue);
    else if (stored->IsNull())
        return T{};
    throw std::runtime_error("Did not expect " + std::string(stored->KindName()) + " for key: " + std::string(key));
}

}  // namespace Dictionary_Extensions

namespace ObjectToDictionaryHelper {

// The described fields in their order, without those that are empty. Throws std::invalid_argument without a source.
Json ToDictionary(const Type& type, const void* source);

template <class T>
Json ToDictionary(const T* source)
{
    if constexpr (std::is_base_of_v<Record, T>)
        return ToDictionary(source ? source->GetType() : T::StaticType(), static_cast<const Record*>(source));
    else
        return ToDictionary(T::StaticType(), source);
}

}  // namespace ObjectToDictionaryHelper

}  // namespace grumm
