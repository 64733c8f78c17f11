#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grumm {

// A typed key-value store. Libraries keep their values through one, so that the game decides where they go.
// A read gives its default when the key is missing; nothing throws or logs.
class IPrefsAdaptor {
public:
    virtual ~IPrefsAdaptor() = default;

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual double GetDouble(std::string_view key, double defaultValue = 0) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue = false) = 0;

    // Tells a missing key from an empty text.
    std::optional<std::string> FindString(std::string_view key)
    {
        return HasKey(key) ? std::optional(GetString(key)) : std::nullopt;
    }
};

}  // namespace grumm
