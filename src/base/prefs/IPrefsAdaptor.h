#pragma once

#include "engine/device/Setting.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace grumm {

// The kinds of value that a store keeps.
using PrefValue = std::variant<std::string, int, float, double, std::int64_t, bool>;

// A typed key-value store. Libraries keep their values through one, so that the game decides where they go.
// A read gives its default when the key is missing; nothing throws or logs.
class IPrefsAdaptor {
public:
    virtual ~IPrefsAdaptor() = default;

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;

    // What a store implements: a write, and a read that answers in the kind of `defaultValue`, with that value when
    // it has none of that kind under the key.
    virtual void Set(std::string_view key, PrefValue value) = 0;
    virtual PrefValue Get(std::string_view key, PrefValue defaultValue) = 0;

    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {})
    {
        return Read(key, std::string(defaultValue));
    }
    void SetInt(std::string_view key, int value) { Set(key, value); }
    int GetInt(std::string_view key, int defaultValue = 0) { return Read(key, defaultValue); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    float GetFloat(std::string_view key, float defaultValue = 0) { return Read(key, defaultValue); }
    void SetDouble(std::string_view key, double value) { Set(key, value); }
    double GetDouble(std::string_view key, double defaultValue = 0) { return Read(key, defaultValue); }
    void SetLong(std::string_view key, std::int64_t value) { Set(key, value); }
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) { return Read(key, defaultValue); }
    void SetBool(std::string_view key, bool value) { Set(key, value); }
    bool GetBool(std::string_view key, bool defaultValue = false) { return Read(key, defaultValue); }

    // By a declaration. Where its value goes is this store's choice, whatever the declaration says it is kept.
    template <class T>
    T Get(const engine::Setting<T>& setting)
    {
        return Read(setting.m_Key, setting.Default());
    }
    template <class T>
    void Set(const engine::Setting<T>& setting, const std::type_identity_t<T>& value)
    {
        Set(setting.m_Key, PrefValue(value));
    }
    template <class T>
    bool Has(const engine::Setting<T>& setting)
    {
        return HasKey(setting.m_Key);
    }
    template <class T>
    void Delete(const engine::Setting<T>& setting)
    {
        DeleteKey(setting.m_Key);
    }

    // Tells a missing key from an empty text.
    std::optional<std::string> FindString(std::string_view key)
    {
        return HasKey(key) ? std::optional(GetString(key)) : std::nullopt;
    }

    // A read of the kind T, the type of one of PrefValue's kinds.
    template <class T>
    T Read(std::string_view key, T defaultValue)
    {
        PrefValue read = Get(key, defaultValue);
        T* value = std::get_if<T>(&read);
        return value ? std::move(*value) : defaultValue;
    }
};

}  // namespace grumm
