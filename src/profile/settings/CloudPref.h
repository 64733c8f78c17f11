/*
 * Pairs a setting's key with a tag for its value type, which TypeOf works out at compile time when
 * the pair is made from a Setting.
 */
#pragma once

#include "Prelude.h"
#include "engine/device/Setting.h"

namespace grumm {

// Declares a setting that travels with the cloud document.
struct CloudPref {
    ENUM(DataType, Int32, String, Boolean, Int64, Single, Double, Unsupported);

    CloudPref() = default;
    CloudPref(std::string key, DataType type) : m_Key(std::move(key)), m_DataType(type) {}
    // The declaration's key and type.
    template <class T>
    CloudPref(const Setting<T>& setting) : m_Key(setting.m_Key), m_DataType(TypeOf<T>())
    {
    }

    // Types are matched exactly, with no conversion: short or const int gives Unsupported, not
    // Int32. An unlisted type still compiles, so it shows up only as that tag.
    template <class T>
    static constexpr DataType TypeOf()
    {
        if constexpr (std::is_same_v<T, int>)
            return DataType::Int32;
        else if constexpr (std::is_same_v<T, std::string>)
            return DataType::String;
        else if constexpr (std::is_same_v<T, bool>)
            return DataType::Boolean;
        else if constexpr (std::is_same_v<T, int64_t>)
            return DataType::Int64;
        else if constexpr (std::is_same_v<T, float>)
            return DataType::Single;
        else if constexpr (std::is_same_v<T, double>)
            return DataType::Double;
        else
            return DataType::Unsupported;
    }

    // Doubled braces print a single one, so the key and the type come out joined by a colon inside
    // one pair of braces.
    std::string ToString() const { return Format("{{{0}:{1}}}", m_Key, m_DataType); }

    std::string m_Key;
    DataType m_DataType = DataType::Int32;
};

}  // namespace grumm
