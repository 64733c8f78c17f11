#pragma once

#include "TessNet/model/Deserialisation.h"
#include "TessNet/model/TessNetFullSerialiserBridge.h"

#include <fmt/format.h>

// The one field list of a wire class, from which it is both written and read. The members' names are their keys, and
// the class's qualified name is its tag:
//     struct GemPackage : StoreCostPackage { int Gems = 0; WIRE(StoreCostPackage, Gems); };
#define WIRE(Base, ...)                                                                                                \
    void SerialiseMembers(::TessNetClient::WireMap& json) const override                                               \
    {                                                                                                                  \
        Base::SerialiseMembers(json);                                                                                  \
        json[::TessNetClient::kClassTagKey] = ::TessNetClient::ClassTag<std::remove_cvref_t<decltype(*this)>>();       \
        ::TessNetClient::detail::WriteFields(json, #__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__);                           \
    }                                                                                                                  \
    void Deserialise(const ::engine::Json& json) override                                                              \
    {                                                                                                                  \
        ::TessNetClient::detail::ReadFields(json, #__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__);                            \
        Base::Deserialise(json);                                                                                       \
    }                                                                                                                  \
    static_assert(true)

namespace TessNetClient::detail {

// Takes the first name off a list such as "Name, Items, MetaTag".
inline std::string_view TakeName(std::string_view& names)
{
    const std::string_view name = names.substr(0, names.find(','));
    names.remove_prefix(std::min(names.find_first_not_of(", ", name.size()), names.size()));
    return name;
}

template <class T>
WireValue ToValue(const T& plain)
{
    return plain;
}

inline WireValue ToValue(const Text& text)
{
    return text.IsAbsent() ? WireValue() : WireValue(std::string(text));
}

template <class T>
WireValue ToValue(const List<T>& list)
{
    std::vector<WireValue> elements;
    for (const T& element : list)
        elements.push_back(ToValue(element));
    return list.IsAbsent() ? WireValue() : WireValue(std::move(elements));
}

// A value of the wrong kind throws with its key, so that the record left out for it says which field was wrong.
template <class T>
void ReadField(const engine::Json& json, std::string_view key, T& plain)
{
    try {
        plain = SafeDeserialisation::GetValueOrDefault<T>(json, key);
    } catch (const std::runtime_error& fault) {
        throw std::runtime_error(fmt::format("{}: {}", key, fault.what()));
    }
}

inline void ReadField(const engine::Json& json, std::string_view key, Shared<WireMap>& map)
{
    map = TessNetClientTools::ConvertDictionary(SafeDeserialisation::GetValue(json, key));
}

template <class T>
void ReadField(const engine::Json& json, std::string_view key, Shared<T>& nested)
{
    const engine::Json& value = SafeDeserialisation::GetValue(json, key);
    if constexpr (std::derived_from<T, TessNetClientSerialisable>)
        nested = TessNetFullSerialiserBridge::Deserialise<T>(value);
    else
        nested = TessNetClientTools::ConvertObject<T>(value);
}

template <class T>
void ReadField(const engine::Json& json, std::string_view key, List<T>& list)
{
    list = TessNetClientTools::ConvertArray<T>(SafeDeserialisation::GetValue(json, key));
}

template <std::derived_from<TessNetClientSerialisable> T>
void ReadField(const engine::Json& json, std::string_view key, List<Shared<T>>& records)
{
    const engine::Json& values = SafeDeserialisation::GetValue(json, key);
    records = {};
    if (values.IsNull())
        return;
    records = List<Shared<T>>::Empty();
    for (const engine::Json& value : values.AsArray())
        records.push_back(TessNetFullSerialiserBridge::Deserialise<T>(value));
}

template <class... Fields>
void WriteFields([[maybe_unused]] WireMap& json, [[maybe_unused]] std::string_view names, const Fields&... fields)
{
    (json.insert_or_assign(TakeName(names), ToValue(fields)), ...);
}

template <class... Fields>
void ReadFields([[maybe_unused]] const engine::Json& json, [[maybe_unused]] std::string_view names, Fields&... fields)
{
    (ReadField(json, TakeName(names), fields), ...);
}

}  // namespace TessNetClient::detail
