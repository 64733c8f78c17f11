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

    using IPrefsAdaptor::Get;
    using IPrefsAdaptor::Set;
    void Set(std::string_view key, PrefValue value) override;
    PrefValue Get(std::string_view key, PrefValue defaultValue) override;

    bool ForceSave = false;  // makes Save act also while saving is disabled

protected:
    bool m_WritesToCloud = false;
};

// The crafting library's store: all that it writes travels with the cloud document, and it can wipe nothing.
class CraftingPrefsAdaptor : public UserBasePrefsAdaptor {
public:
    CraftingPrefsAdaptor() { m_WritesToCloud = true; }

    void DeleteAll() override {}
};

}  // namespace grumm
