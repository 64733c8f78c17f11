/*
 * Compares two vectors by the distance between them, and prints both when they differ by more than
 * the tolerance.
 */
#pragma once

#include "engine/core/Format.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace engine {

inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f)
{
    // A NaN distance fails this comparison, so it counts as not near.
    if (Distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Format("{0:g} is not near {1:g}", actual, expected);
}

}  // namespace engine
