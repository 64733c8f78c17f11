#pragma once

#include "Prelude.h"

#include <span>

// How a described record is kept in a save: a map of its fields, in the order of its description, each written as
// the inspector shows it, and read back by the same description. A record whose save writes only some of its fields,
// or writes them in another order, names them in `fields`. A save holds each plain value in its own kind: no number
// stands for a text, as it may where a person writes the content.
namespace grumm {

using SavedFields = std::span<const std::string_view>;

// What becomes of an element of a saved list that does not suit the list: it refuses the whole record, or it alone is
// left out, with a warning; a record in the list is then left out too when it lacks one of its fields. Only the
// record's own lists are sifted, not those of the records within them.
enum class DamagedElements { RefuseRecord, LeaveOut };

Json SaveFields(const Type& type, const void* record, SavedFields fields = {});
// Throws when a key is not one of the saved fields, or a value does not suit its field.
void LoadFields(const Type& type, void* record, const Json& saved, SavedFields fields = {},
                DamagedElements damaged = DamagedElements::RefuseRecord);

template <class T>
Json SaveRecord(const T& record, SavedFields fields = {})
{
    using Root = std::conditional_t<std::is_base_of_v<Record, T>, Record, T>;
    return SaveFields(T::StaticType(), static_cast<const Root*>(&record), fields);
}

// Reads a save over `record` as a whole: false, and `record` as it was, when the save is no map, names what is no
// saved field, or holds a value that does not suit its field. Fields that the save leaves out keep their values.
template <class T>
bool LoadRecord(T& record, const Json& saved, SavedFields fields = {},
                DamagedElements damaged = DamagedElements::RefuseRecord)
{
    using Root = std::conditional_t<std::is_base_of_v<Record, T>, Record, T>;
    T read = record;
    try {
        LoadFields(T::StaticType(), static_cast<Root*>(&read), saved, fields, damaged);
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
