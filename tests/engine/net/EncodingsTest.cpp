/*
 * Checks Base64 and gzip both ways, and that damaged input gives an empty optional instead of part
 * of the data.
 */
#include "engine/net/Encodings.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64, ReadsAndWritesTheStandardForm)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), "AP/+"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // Line breaks are skipped, but missing, surplus or early padding and foreign characters are
    // refused.
    EXPECT_EQ(FromBase64("Zm9v\r\nYmFy"), "foobar");
    for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Zm9*"})
        EXPECT_FALSE(FromBase64(bad)) << bad;
}

TEST(Gzip, UnpacksOnlyWhatIsWholeAndWithinTheLimit)
{
    const std::string bytes(100'000, 'x');
    const std::string packed = Gzip(bytes);
    EXPECT_TRUE(packed.starts_with("\x1f\x8b"));
    EXPECT_EQ(Gunzip(packed, bytes.size()), bytes);
    EXPECT_EQ(Gunzip(Gzip("")), "");

    // The limit is inclusive: the exact size passes above, and one byte less refuses the whole
    // result.
    EXPECT_FALSE(Gunzip(packed, bytes.size() - 1));
    EXPECT_FALSE(Gunzip(packed.substr(0, packed.size() - 1)));
    EXPECT_FALSE(Gunzip("not gzip"));
    EXPECT_FALSE(Gunzip(""));
}

}  // namespace
}  // namespace engine
