/*
 * Holds the shipped translations to the English table in ids, placeholders and glyphs, and the
 * language chooser to the tables that exist. Load turns one language's JSON into a map from id to
 * text, and Translations gathers those maps for the languages other than English, so the tests
 * load English apart and compare the rest with it. The last test also takes the listed codes, and
 * an unknown one, through the stored preference and a new LocalisationManager to see which
 * language is then shown.
 */
#include "engine/core/Strings.h"
#include "engine/device/Prefs.h"
#include "kits/widgets/text/Font.h"
#include "kits/widgets/text/Typeface.h"
#include "pack/check/Texts.h"
#include "profile/settings/SettingKeys.h"
#include "services/localisation/LocalisationManager.h"
#include "support/WorldTest.h"
#include "ui/screens/service/LanguagePopup.h"

#include <set>

namespace grumm {
namespace {

using Table = std::map<std::string, std::string>;

// What must stay in any translation is what the packer holds each to (pack/check/Texts.h): what the caller fills in,
// {0}, {1}... and a bare "#", and the colour markup.
using pack::Placeholders;

class Languages : public WorldTest {
protected:
    // An absent asset gives nullopt, which the callers read as a language without a table. A
    // document that is no object fails the expectation but still returns an empty map, so the
    // language counts as having a table and then shows up as lacking the English ids.
    static std::optional<Table> Load(const std::string& code)
    {
        const Ref<TextAsset> asset = Resources::Load<TextAsset>(code);
        if (!asset)
            return std::nullopt;
        const Json document = Json::Parse(asset->Text()).value_or(Json());
        EXPECT_TRUE(document.IsObject()) << code;
        Table table;
        if (document.IsObject()) {
            for (const auto& [id, value] : document.AsObject())
                table[id] = value.IsString() ? value.AsString() : value.Dump();
        }
        return table;
    }

    // Every language, but English, whose table ships with the game.
    static std::map<std::string, Table> Translations()
    {
        std::map<std::string, Table> tables;
        for (const LanguageEnum language : EnumValues<LanguageEnum>()) {
            // The enumerator's name serves as the language code and also as the path of the asset
            // that Load asks for.
            const std::string code(EnumName(language));
            if (code == "en")
                continue;
            if (std::optional<Table> table = Load(code))
                tables.emplace(code, std::move(*table));
        }
        return tables;
    }
};

TEST_F(Languages, EveryTableHasTheEnglishIdsWithTheirPlaceholders)
{
    // Without an English table value() throws, so the test fails instead of comparing with
    // nothing.
    const Table english = Load("en").value();
    for (const auto& [code, table] : Translations()) {
        std::vector<std::string> missing, unknown, changed;
        for (const auto& [id, text] : english) {
            // An id lands in one of the two lists at most. Emptiness is compared apart from the
            // placeholders, because a translation left as "" has the same placeholders as an
            // English "Play", namely none.
            const auto translated = table.find(id);
            if (translated == table.end())
                missing.push_back(id);
            else if (Placeholders(translated->second) != Placeholders(text) ||
                     translated->second.empty() != text.empty())
                changed.push_back(id + ": " + translated->second);
        }
        // The loop above walks the English ids, so an id found only in the translation needs this
        // second pass.
        for (const auto& [id, text] : table) {
            if (!english.contains(id))
                unknown.push_back(id);
        }
        EXPECT_THAT(missing, testing::IsEmpty()) << code << " lacks these ids";
        EXPECT_THAT(unknown, testing::IsEmpty()) << code << " has ids that English lacks";
        EXPECT_THAT(changed, testing::IsEmpty()) << code << " has other placeholders in these";
    }
}

TEST_F(Languages, EveryCharacterOfATableHasAGlyph)
{
    const Ref<Font> font = Font::Default();
    for (const auto& [code, table] : Translations()) {
        std::set<char32_t> missing;
        for (const auto& [id, text] : table) {
            for (const char32_t character : DecodeUtf8(text)) {
                // Spaces and control characters, such as a line break, need no glyph and get a
                // null face, which skips them. The face chosen for a character is still asked
                // whether it has it.
                const Typeface* face = character > U' ' ? font->TypefaceFor(character) : nullptr;
                if (face && !face->Has(character))
                    missing.insert(character);
            }
        }
        EXPECT_THAT(missing, testing::IsEmpty()) << code;
    }
}

// The chooser offers the languages that have their own texts, and no other. A choice stored before, of one without a
// table, is shown in English.
TEST_F(Languages, TheChooserOffersEveryTableAndNoOther)
{
    const std::map<std::string, Table> translations = Translations();
    // Built in the order of _allLanguages, so the comparison with OfferedLanguages checks the
    // order as well as the members.
    std::vector<std::string_view> tables;
    for (const std::string_view code : LanguagePopup::_allLanguages)
        if (code == "en" || translations.contains(std::string(code)))
            tables.push_back(code);
    // A table whose code is not in _allLanguages would be left out of the expected list unnoticed,
    // so it is looked for from the other side here.
    for (const auto& [code, table] : translations)
        EXPECT_NE(std::ranges::find(tables, code), tables.end()) << code << " has a table but is not in the list";
    EXPECT_EQ(LanguagePopup::OfferedLanguages(), tables);

    const Table english = Load("en").value();
    std::vector<std::string> stored(LanguagePopup::_allLanguages.begin(), LanguagePopup::_allLanguages.end());
    // A code outside the list stands for a stored choice that the game does not know. It has no
    // "Language_xx" text, hence the exception below.
    stored.push_back("xx");
    for (const std::string& code : stored) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(english.contains("Language_" + code) || code == "xx");

        Restart();
        // The choice must be stored before Init, so that the manager finds it as one made earlier.
        Prefs::Set(keys::kGameLanguage, code);
        const auto manager = SpawnWith<LocalisationManager>();
        manager->Init();
        const bool hasTable = translations.contains(code) || code == "en";
        EXPECT_EQ(LocalisationManager::HasTable(code), hasTable);
        EXPECT_EQ(manager->CurrentLanguage(), hasTable ? code : "en");
        // Translations leaves English out, so at("en") would throw; English and the codes without
        // a table take the separate map.
        const Table& shown = hasTable && code != "en" ? translations.at(code) : english;
        EXPECT_EQ(Localise(LocalisationEnum::Play), shown.at("Play"));
        if (!hasTable) {
            EXPECT_EQ(LocaliseNumber(2500), "2,500");
        }
    }
}

}  // namespace
}  // namespace grumm
