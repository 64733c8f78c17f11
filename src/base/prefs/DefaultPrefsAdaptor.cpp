/*
 * Fits the six kinds of PrefValue to the three that Prefs can hold. Set chooses the form by the
 * kind of the value, Get by the kind of the default. A value should therefore be read back as the
 * kind it was written in. The remaining methods pass straight through to Prefs.
 */
#include "base/prefs/DefaultPrefsAdaptor.h"

#include "Prelude.h"
#include "engine/core/Strings.h"
#include "engine/device/Prefs.h"

namespace grumm {

bool DefaultPrefsAdaptor::HasKey(std::string_view key)
{
    return Prefs::Has(key);
}

void DefaultPrefsAdaptor::DeleteKey(std::string_view key)
{
    Prefs::Delete(key);
}

void DefaultPrefsAdaptor::DeleteAll()
{
    Prefs::DeleteAll();
}

void DefaultPrefsAdaptor::Save()
{
    Prefs::Save();
}

void DefaultPrefsAdaptor::Set(std::string_view key, PrefValue value)
{
    std::visit(
        [&]<class T>(const T& typed) {
            // The branch is chosen at compile time for each kind. The last one turns double, long
            // and bool into text, and would take any kind added to PrefValue as well.
            if constexpr (std::is_same_v<T, std::string>)
                Prefs::SetString(key, typed);
            else if constexpr (std::is_same_v<T, int>)
                Prefs::SetInt(key, typed);
            else if constexpr (std::is_same_v<T, float>)
                Prefs::SetFloat(key, typed);
            else
                Prefs::SetString(key, ToText(typed));
        },
        value);
}

PrefValue DefaultPrefsAdaptor::Get(std::string_view key, PrefValue defaultValue)
{
    // Group separators are removed before a double is parsed, so a stored "1,234.5" reads as
    // 1234.5.
    constexpr std::string_view kGroupSeparator = ",";
    return std::visit(
        [&]<class T>(const T& fallback) -> PrefValue {
            // Each branch must undo what Set does for the same kind. The last one is reached only
            // by bool, so a new kind in PrefValue needs a branch of its own above it.
            if constexpr (std::is_same_v<T, std::string>)
                return Prefs::GetString(key, fallback);
            else if constexpr (std::is_same_v<T, int>)
                return Prefs::GetInt(key, fallback);
            else if constexpr (std::is_same_v<T, float>)
                return Prefs::GetFloat(key, fallback);
            else if constexpr (std::is_same_v<T, double>)
                return ParseDouble(Replace(Prefs::GetString(key), kGroupSeparator, "")).value_or(fallback);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return ParseLong(Prefs::GetString(key)).value_or(fallback);
            else
                return ParseBool(Prefs::GetString(key)).value_or(fallback);
        },
        defaultValue);
}

}  // namespace grumm
