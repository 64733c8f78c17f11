#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Curve.h"
#include "engine/math/Geometry.h"
#include "engine/math/Gradient.h"

// How the mathematical types are authored:
//     Vec2, Vec3, Vec4   [x, y, z], or one number for all
//     Quat               Euler degrees, [x, y, z]
//     Color, Color32     "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] in 0..1
//     Rect               [x, y, width, height]
//     Bounds             {center: [...], size: [...]}
//     Curve              a number (constant); linear, ease, easeIn or easeOut (from 0,0 to 1,1); a list of [time,
//     value]
//                        keys joined by straight lines, or of [time, value, inTangent, outTangent]; or
//                        {keys: [...], shape: linear | smooth | ease | step, wrap: ClampForever | Loop | PingPong}
//     Gradient           a colour, a list of colours spread evenly, or a list of [time, colour]

namespace engine {

// SHAPE tells the packer what to accept (engine/core/Fields.h, ShapeOf).
#define ENGINE_MATH_FIELD(T, SHAPE)                                                                                    \
    template <>                                                                                                        \
    struct FieldTraits<T> {                                                                                            \
        static void Load(T& value, const Json& source, Loader& loader);                                                \
        static Json Inspect(const T& value);                                                                           \
        static Json Shape() { return SHAPE; }                                                                          \
    }

ENGINE_MATH_FIELD(Vec2, Json::Object({{"vector", 2}}));
ENGINE_MATH_FIELD(Vec3, Json::Object({{"vector", 3}}));
ENGINE_MATH_FIELD(Vec4, Json::Object({{"vector", 4}}));
ENGINE_MATH_FIELD(Quat, Json::Object({{"vector", 3}}));
ENGINE_MATH_FIELD(Color, "color");
ENGINE_MATH_FIELD(Color32, "color");
ENGINE_MATH_FIELD(Rect, Json::Object({{"vector", 4}}));
ENGINE_MATH_FIELD(Bounds, "any");
ENGINE_MATH_FIELD(Curve, "any");
ENGINE_MATH_FIELD(Gradient, "any");

#undef ENGINE_MATH_FIELD

}  // namespace engine
