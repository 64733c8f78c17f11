#pragma once

// For this folder's .cpp files only.

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <imgui.h>

namespace engine {

// Between a window's edge and its contents, and between controls.
inline constexpr float kGuiGap = 4;
inline constexpr float kGuiRounding = 4;

inline ImVec2 ToImGui(Vec2 v)
{
    return {v.x, v.y};
}

inline ImVec4 ToImGui(Color color)
{
    return {color.r, color.g, color.b, color.a};
}

inline Vec2 FromImGui(ImVec2 v)
{
    return {v.x, v.y};
}

}  // namespace engine
