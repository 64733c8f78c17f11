#include "profile/settings/PrefsAdaptors.h"

#include "engine/net/Encodings.h"
#include "profile/settings/UserBase.h"

#include <bit>

namespace grumm {

namespace {

template <class T>
T Read(std::string_view key, T defaultValue)
{
    const Ref<UserBase> user = UserBase::Instance();
    T value{};
    return user && user->GetSetting(key, value) ? value : defaultValue;
}

}  // namespace

void ProfilePrefsAdaptor::SetUInt(std::string_view key, uint32_t value)
{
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
    const std::optional<std::string> bytes = HasKey(key) ? FromBase64(GetString(key)) : std::nullopt;
    return bytes ? std::vector<uint8_t>(bytes->begin(), bytes->end()) : std::vector(defaultLength, defaultByte);
}

template <class T>
void UserBasePrefsAdaptor::Set(std::string_view key, T value)
{
    if (m_WritesToCloud)
        UserBase::Instance()->SetSettingCloud(key, std::move(value));
    else
        UserBase::Instance()->SetSetting(key, std::move(value));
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

void UserBasePrefsAdaptor::SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}

std::string UserBasePrefsAdaptor::GetString(std::string_view key, std::string_view defaultValue)
{
    return Read(key, std::string(defaultValue));
}

void UserBasePrefsAdaptor::SetInt(std::string_view key, int value)
{
    Set(key, value);
}

int UserBasePrefsAdaptor::GetInt(std::string_view key, int defaultValue)
{
    return Read(key, defaultValue);
}

void UserBasePrefsAdaptor::SetFloat(std::string_view key, float value)
{
    Set(key, value);
}

float UserBasePrefsAdaptor::GetFloat(std::string_view key, float defaultValue)
{
    return Read(key, defaultValue);
}

void UserBasePrefsAdaptor::SetDouble(std::string_view key, double value)
{
    Set(key, value);
}

double UserBasePrefsAdaptor::GetDouble(std::string_view key, double defaultValue)
{
    return Read(key, defaultValue);
}

void UserBasePrefsAdaptor::SetLong(std::string_view key, int64_t value)
{
    Set(key, value);
}

int64_t UserBasePrefsAdaptor::GetLong(std::string_view key, int64_t defaultValue)
{
    return Read(key, defaultValue);
}

void UserBasePrefsAdaptor::SetBool(std::string_view key, bool value)
{
    Set(key, value);
}

bool UserBasePrefsAdaptor::GetBool(std::string_view key, bool defaultValue)
{
    return Read(key, defaultValue);
}

}  // namespace grumm
