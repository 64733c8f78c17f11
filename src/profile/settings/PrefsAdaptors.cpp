/*
 * Carries typed values into two key-value stores. The first adaptor turns unsigned numbers,
 * colours and bytes into an int or a string for the device store, and back again when read. The
 * second passes generic values to the live profile's settings, which it looks up anew at each
 * call.
 */
#include "profile/settings/PrefsAdaptors.h"

#include "engine/net/Encodings.h"
#include "profile/settings/UserBase.h"

#include <bit>

namespace grumm {

namespace {

template <class T>
T ReadSetting(std::string_view key, T defaultValue)
{
    const Ref<UserBase> user = UserBase::Instance();
    T value{};
    // When there is no profile, or GetSetting reports false, the default is returned and `value`
    // is dropped.
    return user && user->GetSetting(key, value) ? value : defaultValue;
}

}  // namespace

void ProfilePrefsAdaptor::SetUInt(std::string_view key, uint32_t value)
{
    // The cast keeps all 32 bits: 4294967295 is stored as -1, and the casts in GetUInt turn it
    // back.
    SetInt(key, static_cast<int>(value));
}

uint32_t ProfilePrefsAdaptor::GetUInt(std::string_view key, uint32_t defaultValue)
{
    return static_cast<uint32_t>(GetInt(key, static_cast<int>(defaultValue)));
}

void ProfilePrefsAdaptor::SetColor(std::string_view key, Color32 value)
{
    SetInt(key, std::bit_cast<int>(value));
}

Color32 ProfilePrefsAdaptor::GetColor(std::string_view key, Color32 defaultValue)
{
    return std::bit_cast<Color32>(GetInt(key, std::bit_cast<int>(defaultValue)));
}

void ProfilePrefsAdaptor::SetByteArray(std::string_view key, std::span<const uint8_t> value)
{
    SetString(key, ToBase64(std::string(value.begin(), value.end())));
}

std::vector<uint8_t> ProfilePrefsAdaptor::GetByteArray(std::string_view key, uint8_t defaultByte, size_t defaultLength)
{
    // HasKey tells an absent key from a stored empty string. An absent key and text that
    // FromBase64 refuses both give the default: a length of 3 and a byte of 7 read as 7, 7, 7.
    const std::optional<std::string> bytes = HasKey(key) ? FromBase64(GetString(key)) : std::nullopt;
    return bytes ? std::vector<uint8_t>(bytes->begin(), bytes->end()) : std::vector(defaultLength, defaultByte);
}

bool UserBasePrefsAdaptor::HasKey(std::string_view key)
{
    const Ref<UserBase> user = UserBase::Instance();
    return user && user->HasKey(key);
}

void UserBasePrefsAdaptor::DeleteKey(std::string_view key)
{
    UserBase::Instance()->DeleteKey(key);
}

void UserBasePrefsAdaptor::DeleteAll()
{
    UserBase::Instance()->DeleteKeyAll();
}

void UserBasePrefsAdaptor::Save()
{
    UserBase::Instance()->TrySaveChanges(ForceSave);
}

void UserBasePrefsAdaptor::Set(std::string_view key, PrefValue value)
{
    const SettingValue setting =
        std::visit([](auto typed) { return SettingValue(std::move(typed)); }, std::move(value));
    if (m_WritesToCloud)
        UserBase::Instance()->SetSettingCloud(key, setting);
    else
        UserBase::Instance()->SetSetting(key, setting);
}

PrefValue UserBasePrefsAdaptor::Get(std::string_view key, PrefValue defaultValue)
{
    // The type held in the default picks the type asked of the profile: an int default looks for
    // an int.
    return std::visit([&](auto fallback) -> PrefValue { return ReadSetting(key, std::move(fallback)); },
                      std::move(defaultValue));
}

}  // namespace grumm
