#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Where a stored value lives: on this device alone, or in the cloud document as well.
enum class Kept { Device, Cloud };

// What a declaration's default is held as. A text's is a view, so that a declaration can be a constant.
template <class T>
using SettingDefault = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

// A stored value, declared once: its key as it is stored, its type, what it reads as while it is absent, and where it
// is kept. The stores read and write it by this declaration, so no caller names the key, the type or the place again.
//     inline constexpr Setting<int> kCoins{"Currency_Coins", 0, Kept::Cloud};
template <class T>
struct Setting {
    using Type = T;

    std::string_view m_Key;
    SettingDefault<T> m_Default{};
    Kept m_Kept = Kept::Device;

    T Default() const { return T(m_Default); }
};

template <class T>
class NamedSetting;

// Settings whose keys are made from a name, such as an item's or a day's: the prefix, the name, then the suffix.
//     inline constexpr SettingFamily<int> kUpgradeLevel{"Upgrade_", 0, Kept::Cloud};
//     user.Get(kUpgradeLevel("Magnet"))  // "Upgrade_Magnet"
template <class T>
struct SettingFamily {
    using Type = T;

    std::string_view m_Prefix;
    SettingDefault<T> m_Default{};
    Kept m_Kept = Kept::Device;
    std::string_view m_Suffix = {};

    NamedSetting<T> operator()(std::string_view name) const { return {*this, name}; }
    NamedSetting<T> operator()(std::integral auto index) const { return {*this, std::to_string(index)}; }
    // The setting of a whole key that this family makes (see `Makes`), such as one that content names.
    NamedSetting<T> ByKey(std::string_view key) const
    {
        return {*this, key.substr(m_Prefix.size(), key.size() - m_Prefix.size() - m_Suffix.size())};
    }

    // Whether `key` is one that this family makes.
    constexpr bool Makes(std::string_view key) const
    {
        return key.size() >= m_Prefix.size() + m_Suffix.size() && key.starts_with(m_Prefix) && key.ends_with(m_Suffix);
    }
};

// One setting of a family. It owns the text of its key, and is read and written as any other setting.
template <class T>
class NamedSetting : public Setting<T> {
public:
    NamedSetting(const SettingFamily<T>& family, std::string_view name)
        : Setting<T>{{}, family.m_Default, family.m_Kept},
          m_Text(std::string(family.m_Prefix).append(name).append(family.m_Suffix))
    {
        this->m_Key = m_Text;
    }
    NamedSetting(const NamedSetting& other) : Setting<T>(other), m_Text(other.m_Text) { this->m_Key = m_Text; }
    NamedSetting& operator=(const NamedSetting& other)
    {
        Setting<T>::operator=(other);
        m_Text = other.m_Text;
        this->m_Key = m_Text;
        return *this;
    }

private:
    std::string m_Text;
};

}  // namespace engine
