#include "pack/check/Texts.h"

#include <gmock/gmock.h>

namespace pack {
namespace {

// What no UTF-8 encoder writes is refused too, at its line: a byte of Latin-1, a sequence cut short, an overlong form
// and a surrogate.
TEST(TextsTest, OnlyUtf8IsTakenIn)
{
    EXPECT_NO_THROW(RequireUtf8("a: Münzen\nb: 日本語\nc: \xf0\x9f\x90\xb8\n", "t.yaml"));
    const std::pair<const char*, const char*> refused[] = {
        {"a: 1\nb: M\xfcnzen\n", "t.yaml:2: error: this line is not UTF-8: the byte 0xfc at column 5"},
        {"a: \xe2\x82", "t.yaml:1: error: this line is not UTF-8: the byte 0xe2 at column 4"},
        {"a: \xc0\xaf", "t.yaml:1: error: this line is not UTF-8: the byte 0xc0"},
        {"\n\na: \xed\xa0\x80", "t.yaml:3: error: this line is not UTF-8: the byte 0xed"},
        {"a: \xf4\x90\x80\x80", "t.yaml:1: error: this line is not UTF-8: the byte 0xf4"},
    };
    for (const auto& [text, message] : refused) {
        SCOPED_TRACE(message);
        try {
            RequireUtf8(text, "t.yaml");
            ADD_FAILURE() << "taken in";
        } catch (const SourceError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(message));
        }
    }
}

TEST(TextsTest, ALanguagesTableIsNamedByItsCode)
{
    for (const char* name : {"en", "de", "pt_br", "zh_tw"})
        EXPECT_TRUE(IsLanguageTable(name)) << name;
    for (const char* name : {"Scenes", "UI/de", "deu", "pt-br", "_Texts/de/Shop"})
        EXPECT_FALSE(IsLanguageTable(name)) << name;
}

}  // namespace
}  // namespace pack
