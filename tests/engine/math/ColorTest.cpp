/*
 * Checks colours read from and written as hex digits, and gradients evaluated between and beyond
 * their keys.
 */
#include "engine/math/Color.h"

#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Color, HexAndBytes)
{
    // In the short form each digit is doubled, and missing alpha means opaque.
    EXPECT_EQ(Color::FromHex("#f80")->ToHex(), "FF8800FF");
    EXPECT_EQ(Color::FromHex("01807ffe")->ToHex(), "01807FFE");
    for (const char* text : {"", "#", "12345", "-1-1-1", "gggggg"})
        EXPECT_FALSE(Color::FromHex(text)) << text;
    // Channels are held between 0 and 1, not-a-number becomes 0, and 0.5 rounds up to 128, or 80
    // in hex.
    EXPECT_EQ(Color(2, -1, std::nanf(""), 0.5f).ToHex(), "FF000080");
}

TEST(Gradient, BlendsBetweenKeysAndHoldsBeyond)
{
    // The keys are given out of order on purpose; 0.75 lies halfway from red at 0.5 to blue at 1.
    const Gradient gradient({{1, Color::Blue()}, {0, Color::Black()}, {0.5f, Color::Red()}});
    EXPECT_EQ(gradient.Evaluate(0.75f), Color(0.5f, 0, 0.5f));
    EXPECT_EQ(gradient.Evaluate(-1), Color::Black());
    EXPECT_EQ(gradient.Evaluate(2), Color::Blue());
    EXPECT_EQ(Gradient().Evaluate(0), Color::White());
}

}  // namespace
}  // namespace engine
