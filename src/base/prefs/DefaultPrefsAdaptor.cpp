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

void DefaultPrefsAdaptor::SetString(std::string_view key, std::string_view value)
{
    Prefs::SetString(key, value);
}

std::string DefaultPrefsAdaptor::GetString(std::string_view key, std::string_view defaultValue)
{
    return Prefs::GetString(key, defaultValue);
}

void DefaultPrefsAdaptor::SetInt(std::string_view key, int value)
{
    Prefs::SetInt(key, value);
}

int DefaultPrefsAdaptor::GetInt(std::string_view key, int defaultValue)
{
    return Prefs::GetInt(key, defaultValue);
}

void DefaultPrefsAdaptor::SetFloat(std::string_view key, float value)
{
    Prefs::SetFloat(key, value);
}

float DefaultPrefsAdaptor::GetFloat(std::string_view key, float defaultValue)
{
    return Prefs::GetFloat(key, defaultValue);
}

void DefaultPrefsAdaptor::SetDouble(std::string_view key, double value)
{
    SetString(key, ToText(value));
}

double DefaultPrefsAdaptor::GetDouble(std::string_view key, double defaultValue)
{
    constexpr std::string_view kGroupSeparator = ",";
    return ParseDouble(Replace(GetString(key), kGroupSeparator, "")).value_or(defaultValue);
}

void DefaultPrefsAdaptor::SetLong(std::string_view key, std::int64_t value)
{
    SetString(key, ToText(value));
}

std::int64_t DefaultPrefsAdaptor::GetLong(std::string_view key, std::int64_t defaultValue)
{
    return ParseLong(GetString(key)).value_or(defaultValue);
}

void DefaultPrefsAdaptor::SetBool(std::string_view key, bool value)
{
    SetString(key, ToText(value));
}

bool DefaultPrefsAdaptor::GetBool(std::string_view key, bool defaultValue)
{
    return ParseBool(GetString(key)).value_or(defaultValue);
}

}  // namespace grumm
