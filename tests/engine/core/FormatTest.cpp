/*
 * Compares formatted values with the exact text expected, from single numbers up to whole patterns
 * with several items. The tables of numbers go through ToText with one format each, while Format
 * parses a pattern and applies the format found in each item.
 */
#include "engine/core/Format.h"

#include "engine/core/DateTime.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

template <class T>
struct Case {
    T value;
    const char* format;
    const char* text;
};

// The type must be named by the caller, because it can't be deduced from nested braces.
template <class T>
void ExpectTexts(std::initializer_list<Case<T>> cases)
{
    for (const auto& [value, format, text] : cases)
        EXPECT_EQ(ToText(value, format), text) << "with \"" << format << '"';
}

TEST(Format, Integers)
{
    // The number after D, or the count of zeros, is a least width: 7 is padded but 12345 is never
    // cut, and the sign isn't counted. Hexadecimal shows a negative int as its 32 bits.
    ExpectTexts<int>({{0, "", "0"},
                      {-1200, "", "-1200"},
                      {1234567, "n0", "1,234,567"},
                      {-999, "N0", "-999"},
                      {1000, "n", "1,000.00"},
                      {7, "00", "07"},
                      {-7, "00", "-07"},
                      {123, "00", "123"},
                      {7, "D4", "0007"},
                      {12345, "D4", "12345"},
                      {10, "x2", "0a"},
                      {-1, "X", "FFFFFFFF"}});
    EXPECT_EQ(ToText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToText(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
}

TEST(Format, Reals)
{
    // Rounding works on the decimal digits, halves away from zero: 2.675f is stored slightly below
    // 2.675 and still gives 2.68. A value that rounds to zero loses its sign, and with three
    // sections it takes the third, so -0.01 gives none. The second section writes negatives
    // without a sign of its own.
    ExpectTexts<float>({{0.1f, "", "0.1"},
                        {1 / 3.0f, "", "0.3333333"},
                        {1234567, "", "1234567"},
                        {1e7f, "", "1E+07"},
                        {0.0001f, "", "0.0001"},
                        {0.000015f, "", "1.5E-05"},
                        {-0.0f, "", "0"},
                        {1 / 3.0f, "r", "0.33333334"},
                        {2.675f, "f2", "2.68"},
                        {2.5f, "f0", "3"},
                        {999.5f, "n0", "1,000"},
                        {-0.04f, "f1", "0.0"},
                        {0.005f, "0.00", "0.01"},
                        {0.0004f, "0.00", "0.00"},
                        {1234.5f, "#,##0.0# m", "1,234.5 m"},
                        {0.256f, "0%", "26%"},
                        {-1.5f, "0.00;0.00;0.00", "1.50"},
                        {-0.01f, "0.0;(0.0);none", "none"},
                        {-kInfinity, "f1", "-Infinity"}});
    // Doubles show 15 digits, which hides the tiny error in 0.1 + 0.2.
    ExpectTexts<double>({{1 / 3.0, "", "0.333333333333333"}, {1e15, "", "1E+15"}, {0.1 + 0.2, "", "0.3"}});
}

TEST(Format, ItemsAlignmentAndBraces)
{
    EXPECT_EQ(Format("{1}{0}{1}", 'a', "b"), "bab");
    // A positive width aligns right and a negative one left. Width counts characters, not bytes: é
    // takes two bytes but gets two blanks to fill three places.
    EXPECT_EQ(Format("[{0,7:0.00}][{1,-3}][{1,0}]", 1.5, "é"), "[   1.50][é  ][é]");
    EXPECT_EQ(Format("{{{0:d2}}} {{0}}", 5), "{05} {0}");
}

TEST(Format, OtherTypes)
{
    enum class Nameless : char { Seven = 7 };
    // The unnamed enum is based on char, yet must appear as the number 7 and not as the character
    // with that code.
    EXPECT_EQ(Format("{0} {1} {1:d} {2} <{3}>", true, Weekday::Friday, Nameless::Seven, std::optional<int>()),
              "True Friday 5 7 <>");
    EXPECT_EQ(Format("{0} {1:H:mm}", Vec3(1, -2.25f, 0), DateTime(2024, 1, 2, 3, 4)), "(1.0, -2.3, 0.0) 3:04");
}

TEST(Format, ABadPatternThrows)
{
    // Only one argument is passed, so {1} points past the end.
    for (const char* pattern : {"{", "}", "{}", "{0", "{1}", "{-1}", "{a}", "{0,x}", "{0,999999999}", "{0:q}"})
        EXPECT_THROW(Format(pattern, 1), std::invalid_argument) << pattern;
}

}  // namespace
}  // namespace engine
