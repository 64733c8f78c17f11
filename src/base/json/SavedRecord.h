#pragma once

#include "Prelude.h"

#include <span>

// How a described record is kept in a save: a map of its fields, in the order of its description, each written as
// the inspector shows it, and read back by the same description. A record whose save writes only some of its fields,
// or writes them in another order, names them in `fields`.
namespace grumm {

using SavedFields = std::span<const std::string_view>;

Json SaveFields(const Type& type, const void* record, SavedFields fields = {});
// Throws when a key is not one of the saved fields, or a value does not suit its field.
void LoadFields(const Type& type, void* record, const Json& saved, SavedFields fields = {});

template <class T>
Json SaveRecord(const T& record, SavedFields fields = {})
{
    using Root = std::conditional_t<std::is_base_of_v<Record, T>, Record, T>;
    return SaveFields(T::StaticType(), static_cast<const Root*>(&record), fields);
}

// Reads a save over `record` as a whole: false, and `record` as it was, when the save is no map, names what is no
// saved field, or holds a value that does not suit its field. Fields that the save leaves out keep their values.
template <class T>
bool LoadRecord(T& record, const Json& saved, SavedFields fields = {})
{
    using Root = std::conditional_t<std::is_base_of_v<Record, T>, Record, T>;
    T read = record;
    try {
        LoadFields(T::StaticType(), static_cast<Root*>(&read), saved, fields);
    } catch (const std::exception& error) {
        Log::Warning(Format("A saved {0} is refused: {1}", T::StaticType().Name(), error.what()));
        return false;
    }
    if constexpr (requires { static_cast<Root&>(read).OnLoaded(); })
        static_cast<Root&>(read).OnLoaded();
    record = std::move(read);
    return true;
}

// A saved record that stands alone, as text.
template <class T>
std::optional<T> LoadRecord(std::string_view text, SavedFields fields = {})
{
    T record{};
    if (!LoadRecord(record, Json::Parse(text).value_or(Json()), fields))
        return std::nullopt;
    return record;
}

}  // namespace grumm
