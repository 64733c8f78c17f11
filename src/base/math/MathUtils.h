#pragma once

#include "Prelude.h"

namespace grumm::MathUtils {

// Into -180 to 180, both included.
inline float WrapAngle(float angle)
{
    angle = std::fmod(angle, 360.0f);
    if (angle < -180)
        return angle + 360;
    return angle > 180 ? angle - 360 : angle;
}

// Into 0 up to but without `maxValue`, also from below.
inline int WrapInt(int input, int maxValue)
{
    const int remainder = input % maxValue;
    return remainder < 0 ? remainder + maxValue : remainder;
}

// Goes from `min` to `max` in 1 / `scale` real seconds after `startTime`.
inline float TimeLerp(float min, float max, float startTime, float scale)
{
    const float t = (static_cast<float>(Time::Real()) - startTime) * scale;
    return t < 1 ? Lerp(min, max, t) : max;
}

}  // namespace grumm::MathUtils
