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

#define ENGINE_MATH_FIELD(T)                                                                                           \
    template <>                                                                                                        \
    struct FieldTraits<T> {                                                                                            \
        static void Load(T& value, const Json& source, Loader& loader);                                                \
        static Json Inspect(const T& value);                                                                           \
    }

ENGINE_MATH_FIELD(Vec2);
ENGINE_MATH_FIELD(Vec3);
ENGINE_MATH_FIELD(Vec4);
ENGINE_MATH_FIELD(Quat);
ENGINE_MATH_FIELD(Color);
ENGINE_MATH_FIELD(Color32);
ENGINE_MATH_FIELD(Rect);
ENGINE_MATH_FIELD(Bounds);
ENGINE_MATH_FIELD(Curve);
ENGINE_MATH_FIELD(Gradient);

#undef ENGINE_MATH_FIELD

}  // namespace engine
