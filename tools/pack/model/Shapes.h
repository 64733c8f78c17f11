#pragma once

#include "pack/model/Part.h"

namespace pack {

// A key that makes a solid, such as "box".
struct Shape {
    std::string_view m_Name;
    Solid (*m_Make)(const Node& value, const Part& part);
    float m_Crease;              // how smooth it is unless the part says
    std::string_view m_Options;  // the other keys that it reads
};

// The shape that a part's keys name, or null.
const Shape* FindShape(const Node& keys);
std::string ShapeNames();

// The part's shape, coloured and shaded.
Solid MakeSolid(const Shape& shape, const Part& part);

}  // namespace pack
