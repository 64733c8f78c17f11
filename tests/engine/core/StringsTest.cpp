/*
 * Checks the text helpers on edge cases: empty parts, letters beyond ASCII, numbers with extra
 * characters and broken UTF-8.
 */
#include "engine/core/Strings.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

TEST(Strings, SplittingTrimmingAndReplacing)
{
    EXPECT_THAT(Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Split("", ','), ElementsAre(""));
    // The separators are a set of characters, so "; " makes two cuts with an empty part between
    // them, which is dropped.
    EXPECT_THAT(SplitAny("a; b", "; ", EmptyParts::Drop), ElementsAre("a", "b"));
    EXPECT_EQ(Trim(" \ta b\r\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
    // Inserted text isn't searched again: the first two letters become aab and the last a stays.
    EXPECT_EQ(Replace("aaa", "aa", "aab"), "aaba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Strings, Case)
{
    EXPECT_EQ(ToUpper("grüß ÿ÷ łź привёт 山"), "GRÜß Ÿ÷ ŁŹ ПРИВЁТ 山");
    EXPECT_EQ(ToLower("ÀZ× ŁŹ ЁЯ"), "àz× łź ёя");
    EXPECT_TRUE(ContainsIgnoreCase("The Mine", "MINE"));
    EXPECT_FALSE(EqualsIgnoreCase("mine", "mines"));
    EXPECT_FALSE(EndsWithIgnoreCase("g", ".PNG"));
}

TEST(Strings, NumbersMustBeWholeTexts)
{
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseLong("-2147483649"), -2147483649);
    EXPECT_EQ(ParseDouble("1.5E+03"), 1500);
    EXPECT_EQ(ParseBool(" tRUE "), true);
    EXPECT_FALSE(ParseFloat("1e99"));
    // The last one is a single step above the largest int.
    for (const char* text : {"", "+", "+-1", "1.0", "1x", "1 2", "2147483648"})
        EXPECT_FALSE(ParseInt(text)) << text;
}

TEST(Strings, Utf8)
{
    EXPECT_EQ(DecodeUtf8("aé山😀"), U"aé山😀");
    EXPECT_EQ(EncodeUtf8(U"aé山😀"), "aé山😀");
    // Stray, cut short, overlong, a surrogate, out of range.
    for (const std::string bad : {"\x80", "\xE5\xB1", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(DecodeUtf8(bad + "z" + bad), U"\uFFFDz\uFFFD");
}

}  // namespace
}  // namespace engine
