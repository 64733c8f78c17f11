/*
 * Checks preferences, partial file reads, the device language and the opening of addresses. The
 * tests of Prefs and Application first create a HeadlessHost, which the static calls then work on
 * and whose store and shell show what came of them.
 */
#include "engine/device/Application.h"
#include "engine/device/Files.h"
#include "engine/device/Prefs.h"
#include "host/headless/HeadlessHost.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Prefs, AKeyHoldsOneKind)
{
    HeadlessHost host;
    Prefs::SetInt("Coins", 5);
    // A key of another kind counts as missing, so the fallback is returned and nothing is
    // converted.
    EXPECT_EQ(Prefs::GetString("Coins", "none"), "none");
    EXPECT_EQ(Prefs::GetFloat("Coins", 2), 2);

    // Setting a string replaces the number, since a key doesn't hold both.
    Prefs::SetString("Coins", "many");
    EXPECT_EQ(Prefs::GetInt("Coins", -1), -1);
    EXPECT_EQ(Prefs::GetString("Coins"), "many");
}

TEST(Prefs, APowerCutGoesBackToTheLastSave)
{
    HeadlessHost host;
    Prefs::SetInt("Changed", 1);
    Prefs::SetInt("Deleted", 2);
    Prefs::Save();
    const DeviceStore::Values saved = host.store->All();

    Prefs::SetInt("Changed", 3);
    Prefs::DeleteAll();
    Prefs::SetInt("Added", 4);
    // Plays the part of the power cut. The change, the deletion and the new key all came after
    // Save, so all three must be undone.
    host.store->DiscardUnsaved();
    EXPECT_EQ(host.store->All(), saved);
}

// What a file system that reads only whole files gives for the start or a part of one.
TEST(Files, APartOfAWholeFileStopsAtItsEnd)
{
    struct Case {
        size_t offset;
        size_t count;
        std::string part;
    };
    // Counts past the end are shortened, and an offset at or beyond the end gives an empty part.
    // That differs from a file that couldn't be read, which stays without a value.
    const Case cases[] = {{0, 3, "abc"}, {0, 99, "abcdef"}, {2, 3, "cde"}, {4, 99, "ef"}, {6, 1, ""}, {50, 5, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(PartOf("abcdef", c.offset, c.count), c.part) << c.offset << "+" << c.count;
    EXPECT_EQ(PartOf(std::nullopt, 0, 1), std::nullopt);
}

TEST(DeviceInfo, TheLanguageFollowsTheLocale)
{
    // The letters before the underscore or hyphen decide. They must match as a whole: fil must not
    // pass for fi.
    const std::pair<const char*, SystemLanguage> cases[] = {{"pt_BR", SystemLanguage::Portuguese},
                                                            {"zh-Hans", SystemLanguage::Chinese},
                                                            {"nb_NO", SystemLanguage::Norwegian},
                                                            {"fil_PH", SystemLanguage::Unknown},
                                                            {"", SystemLanguage::Unknown}};
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(DeviceInfo{.locale = locale}.Language(), language) << locale;
}

TEST(Application, OpensOnlyWebAndMailAddresses)
{
    HeadlessHost host;
    // Only the last two get through, and unchanged. The scheme may be in capitals, but a bare http
    // without a colon or an address with a line break is dropped.
    for (const char* url : {"file:///etc/passwd", "/bin/sh", "--help", "http", "", "https://a\nb",
                            "HTTPS://example.org", "mailto:someone@example.org"})
        Application::OpenUrl(url);
    EXPECT_EQ(host.shell.openedUrls, (std::vector<std::string>{"HTTPS://example.org", "mailto:someone@example.org"}));
}

}  // namespace
}  // namespace engine
