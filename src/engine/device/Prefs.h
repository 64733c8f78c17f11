#pragma once

#include "engine/core/Event.h"
#include "engine/device/Setting.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's key-value store. A key holds one text, int or float; reading it as another kind gives the fallback.
// Changes reach the disk together, on Save and when the game quits.
class Prefs {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);

    static bool Has(std::string_view key);
    static void Delete(std::string_view key);

    // By a declaration of this device's own (a text, int or float): its default while absent or of another kind.
    template <class T>
    static T Get(const Setting<T>& setting);
    template <class T>
    static void Set(const Setting<T>& setting, const std::type_identity_t<T>& value);
    template <class T>
    static bool Has(const Setting<T>& setting)
    {
        return Has(setting.m_Key);
    }
    template <class T>
    static void Delete(const Setting<T>& setting)
    {
        Delete(setting.m_Key);
    }
    static void DeleteAll();

    // False when the disk refuses. That is logged, the last good save stays, and the game can go on.
    static bool Save();
    // Raised as a save begins: the last moment to write what must reach the disk together with the rest.
    static Event<>& Saving();

    // Everything replaced at once, as DeviceStore's replacement: emptied now, and until it is kept, saves leave the
    // disk as it was. Abandoning it puts back what the store held.
    static void BeginReplacement();
    static void KeepReplacement();
    static void AbandonReplacement();

    // Once: how many keys of a damaged save still read and were kept, when the start found one.
    static std::optional<size_t> TakeKeysKeptFromDamage();
};

template <class T>
T Prefs::Get(const Setting<T>& setting)
{
    if constexpr (std::is_same_v<T, std::string>)
        return GetString(setting.m_Key, setting.m_Default);
    else if constexpr (std::is_same_v<T, int>)
        return GetInt(setting.m_Key, setting.m_Default);
    else {
        static_assert(std::is_same_v<T, float>, "the device's store keeps texts, ints and floats");
        return GetFloat(setting.m_Key, setting.m_Default);
    }
}

template <class T>
void Prefs::Set(const Setting<T>& setting, const std::type_identity_t<T>& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        SetString(setting.m_Key, value);
    else if constexpr (std::is_same_v<T, int>)
        SetInt(setting.m_Key, value);
    else
        SetFloat(setting.m_Key, value);
}

}  // namespace engine
