#pragma once

#include "Prelude.h"
#include "base/prefs/DefaultPrefsAdaptor.h"

namespace grumm {

class UserBase;

// The device store, as the profile keeps its settings in it.
class ProfilePrefsAdaptor : public DefaultPrefsAdaptor {
public:
    void SetUInt(std::string_view key, uint32_t value);
    uint32_t GetUInt(std::string_view key, uint32_t defaultValue = 0);
    void SetColor(std::string_view key, Color32 value);
    Color32 GetColor(std::string_view key, Color32 defaultValue = {});
    void SetByteArray(std::string_view key, std::span<const uint8_t> value);
    std::vector<uint8_t> GetByteArray(std::string_view key, uint8_t defaultByte = 0, size_t defaultLength = 0);
};

// The profile's settings, for a library that wants a key-value store. Its writes stay on this device. While there is no
// profile, reads give their defaults.
class UserBasePrefsAdaptor : public IPrefsAdaptor {
public:
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue = 0) override;
    void SetDouble(std::string_view key, double value) override;
    double GetDouble(std::string_view key, double defaultValue = 0) override;
    void SetLong(std::string_view key, int64_t value) override;
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0) override;
    void SetBool(std::string_view key, bool value) override;
    bool GetBool(std::string_view key, bool defaultValue = false) override;

    bool ForceSave = false;  // makes Save act also while saving is disabled

protected:
    bool m_WritesToCloud = false;

private:
    template <class T>
    void Set(std::string_view key, T value);
};

// The crafting library's store: all that it writes travels with the cloud document, and it can wipe nothing.
class CraftingPrefsAdaptor : public UserBasePrefsAdaptor {
public:
    CraftingPrefsAdaptor() { m_WritesToCloud = true; }

    void DeleteAll() override {}
};

}  // namespace grumm
