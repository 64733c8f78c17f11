/*
 * Checks how LocalisationManager picks a language, looks texts up and scales fonts, by setting the
 * device's locale or the stored kGameLanguage and reading the result back through the manager or
 * Localise. The preferences carry the language from one step to the next, so a stored choice must
 * be in place before Init. The first test leaves Init out, as it asks for the language code alone.
 * The last two tests walk whole enums, so a new id or reward type that lacks a text fails here
 * without a change to the tests.
 */
#include "engine/device/Prefs.h"
#include "profile/settings/SettingKeys.h"
#include "services/config/RewardTables.h"
#include "services/localisation/LocalisationManager.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

class Localisation : public WorldTest {
protected:
    Ref<LocalisationManager> Init(std::string_view fields = "{}")
    {
        const auto manager = SpawnWith<LocalisationManager>(fields);
        manager->Init();
        return manager;
    }
};

TEST_F(Localisation, TheFirstStartFixesTheLanguageFromTheDevice)
{
    const auto manager = SpawnWith<LocalisationManager>();
    const std::pair<const char*, const char*> kCases[]{{"pt_PT", "pt"}, {"pt_BR", "pt_br"}, {"zh_CN", "zh_cn"},
                                                       {"zh_TW", "en"}, {"ja_JP", "ja"},    {"de_AT", "de"}};
    for (const auto& [locale, code] : kCases) {
        Prefs::DeleteAll();
        host.device.locale = locale;
        EXPECT_EQ(manager->GetLocalisationAs2CharCode(), code) << locale;
    }
    // The preferences are not cleared this time, so the "de" kept from the last case wins over the
    // French locale.
    host.device.locale = "fr_FR";
    EXPECT_EQ(manager->GetLocalisationAs2CharCode(), "de");
}

TEST_F(Localisation, ALanguageWithoutATableReadsEnglishButKeepsItsScale)
{
    for (const char* code : {"th", "../no such", ""}) {
        Restart();
        Prefs::Set(keys::kGameLanguage, code);
        const auto manager = Init("{m_FontScaleOverrides: [{m_Language: th, m_FontScale: 0.5}]}");
        EXPECT_EQ(manager->CurrentLanguage(), "en");
        // The scale goes by the stored code and not by the English table in use: for "th", 25 *
        // 0.5 is 12.5 and comes out as 12. The other two codes have no override and keep 25.
        EXPECT_EQ(manager->GetScaledFontSize(25), code == std::string("th") ? 12 : 25);
    }
}

TEST_F(Localisation, LooksTextsUpInOneTableOnly)
{
    AddDocument("fr", R"({Coin: Sou, Coins: Sous, Day_X: "Jour {0}", Count: 12})");
    Prefs::Set(keys::kGameLanguage, "fr");
    EXPECT_EQ(Localise("Coin"), "MISSING TEXT - Coin");
    const auto manager = Init();
    EXPECT_EQ(Localise(LocalisationEnum::Day_X, 3), "Jour 3");
    EXPECT_EQ(Localise("Count"), "12");
    // The French table lacks this id, and the English text is not borrowed for it.
    EXPECT_EQ(Localise(LocalisationEnum::Play), "MISSING TEXT - Play");
    EXPECT_EQ(manager->GetLocalisationPlural("Coin", 1), "Sou");
    EXPECT_EQ(manager->GetLocalisationPlural("Coin", 0), "Sous");

    int loads = 0;
    manager->LoadLanguageCallback = {manager.Get(), [&] { ++loads; }};
    manager->LoadLocalisation("fr");
    manager->LoadLocalisation("xx");
    // Just one of the two loads calls back. The load of "xx" finds no table, yet it still drops
    // the French texts, as the next check shows.
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(manager->HasLocalisation("Coin"));
}

TEST_F(Localisation, EveryIdHasAnEnglishTextThatFormats)
{
    const auto manager = Init();
    for (const LocalisationEnum id : EnumValues<LocalisationEnum>()) {
        EXPECT_TRUE(manager->HasLocalisation(id)) << EnumName(id);
        EXPECT_NO_THROW(Localise(id, 1, 2, 3)) << EnumName(id);
    }
    // Thirty hours are a day and a quarter, and a part of a day counts as a whole one.
    EXPECT_EQ(TimespanExtension::ToReadableString(TimeSpan::FromHours(30)), "2 Days");
}

// Every reward that the sign-in gift can list by its type, in every language that the game has a table for.
TEST_F(Localisation, EveryLanguageNamesEveryKindOfSignInReward)
{
    int languages = 0;
    for (const LanguageEnum language : EnumValues<LanguageEnum>()) {
        const std::string code = EnumName(language);
        if (!LocalisationManager::HasTable(code))
            continue;
        ++languages;
        Restart();
        Prefs::Set(keys::kGameLanguage, code);
        const auto manager = Init();
        ASSERT_EQ(manager->CurrentLanguage(), code);
        for (const ERewardType type : EnumValues<ERewardType>()) {
            // A store item's row shows the item's own name.
            if (type == ERewardType::kRewardStoreItem)
                continue;
            EXPECT_TRUE(manager->HasLocalisation("FacebookReward_" + EnumName(type))) << code << " " << EnumName(type);
        }
    }
    // Without this floor the test would pass with nothing checked if HasTable refused every code.
    EXPECT_GE(languages, 4);
}

}  // namespace
}  // namespace grumm
