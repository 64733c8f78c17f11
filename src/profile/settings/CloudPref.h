#pragma once

#include "Prelude.h"

namespace grumm {

// Declares a setting that travels with the cloud document.
struct CloudPref {
    ENUM(DataType, Int32, String, Boolean, Int64, Single, Double, Unsupported);

    std::string ToString() const { return Format("{{{0}:{1}}}", m_Key, m_DataType); }

    std::string m_Key;
    DataType m_DataType = DataType::Int32;
};

}  // namespace grumm
