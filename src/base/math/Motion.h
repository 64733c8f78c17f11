#pragma once

#include <algorithm>

namespace grumm {

// An easing from 0 to 1 as t goes from 0 to 1; t is clamped. This one is linear.
class Motion {
public:
    virtual ~Motion() = default;
    virtual float Get(float t) const { return Clamped(t); }
    virtual float GetVelocity(float) const { return 1; }

protected:
    static float Clamped(float t) { return std::clamp(t, 0.0f, 1.0f); }
};

// Starts and ends at the given speed.
class MotionCubic : public Motion {
public:
    explicit MotionCubic(float initialNormalizedVelocity)
        : a(2 * initialNormalizedVelocity - 2), b(3 - 3 * initialNormalizedVelocity), c(initialNormalizedVelocity)
    {
    }

    float Get(float t) const override
    {
        t = Clamped(t);
        return a * t * t * t + b * t * t + c * t;
    }

    float GetVelocity(float t) const override
    {
        t = Clamped(t);
        return 3 * a * t * t + 2 * b * t + c;
    }

private:
    float a, b, c;
};

// Starts at the given speed v and ends at 2 - v.
class MotionQuadratic : public Motion {
public:
    explicit MotionQuadratic(float initialNormalizedVelocity)
        : a(1 - initialNormalizedVelocity), b(initialNormalizedVelocity)
    {
    }

    float Get(float t) const override
    {
        t = Clamped(t);
        return a * t * t + b * t;
    }

    float GetVelocity(float t) const override { return 2 * a * Clamped(t) + b; }

private:
    float a, b;
};

}  // namespace grumm
