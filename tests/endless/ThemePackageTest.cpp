/*
 * Checks how a theme package turns indices and identifiers into context paths, and how it is
 * validated. Each test gets a fresh scene object with one small package of two themes, whose names
 * clash on purpose with each other's sub-themes. Descriptors hold only indices and flags, so they
 * need the package to give a context or an effects name, and to be checked for range.
 */
#include "endless/themes/GameThemePackage.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

using Descriptor = EndlessThemeDescriptor;

class ThemePackageTest : public WorldTest {
protected:
    // Woods has a sub-theme that is named like the later theme, and Caves one like the earlier.
    Ref<SceneObject> m_Object = Spawn(R"(
        components:
          GameThemePackageSet:
            _gameThemePackageData:
              - name: Test
                bossThemeData: {themeContext: Core.Boss}
                endlessThemeData: {coreThemeContext: Core, transition: ., themes: [Woods, Caves]}
          EndlessThemeTransitionData: {themeContext: Core.Tunnel, effectsName: Dark}
        children:
          Woods:
            components:
              EndlessThemeData:
                identifier: Woods
                baseContext: Core.W
                altThemeName: WAlt
                subThemes: [{subThemeModifier: Day, effectsName: A}, {subThemeModifier: Caves, effectsName: B},
                            {subThemeModifier: Day, effectsName: C}]
          Caves:
            components:
              EndlessThemeData:
                {identifier: Caves, baseContext: Core.C, altThemeName: CAlt, subThemes: [{subThemeModifier: Woods, effectsName: D}]}
    )");
    // Members are initialised in the order of their declaration, so the object has to come before
    // its set, and the set before the two references that point into it.
    Ref<GameThemePackageSet> m_Set = m_Object->GetComponent<GameThemePackageSet>();
    GameThemePackage& m_Package = m_Set->GameThemePackages().front();
    EndlessThemePackage& m_Endless = m_Package.endlessThemePackage;
};

TEST_F(ThemePackageTest, ListsEachContextAndThemeOnceInOrder)
{
    // Core, Boss and Tunnel make three. Woods adds Day and Caves, each plain and alternate, and
    // Caves adds Woods in both forms: 3 + 4 + 2 = 9. The second Day in Woods repeats a context and
    // adds none.
    EXPECT_EQ(m_Package.GetAllContexts().size(), 9u);
    EXPECT_THAT(m_Package.GetAllThemes(),
                testing::ElementsAre("Core", "Boss", "Tunnel", "W", "Day", "WAlt", "Caves", "C", "Woods", "CAlt"));
    EXPECT_EQ(Descriptor::CreateTheme(0, 1, true).GetThemeContext(m_Endless).ToString(), "Core.W.WAlt.Caves");
    EXPECT_EQ(Descriptor::CreateTransition().GetEffectsName(m_Endless), "Dark");
}

TEST_F(ThemePackageTest, FindsTheContextOfALayersIdentifier)
{
    // Themes are searched in order, so an earlier match wins: Caves is found as a sub-theme of
    // Woods before the theme of that name, and Woods as the theme, which gives its first
    // sub-theme. Boss and Core match in any case of letters, but Day does not, and alternate names
    // are not found at all.
    const std::pair<const char*, const char*> cases[] = {{"BOSS", "Core.Boss"},
                                                         {"cOre", "Core"},
                                                         {"Transition", "Core.Tunnel"},
                                                         {"Day", "Core.W.Day"},
                                                         {"Caves", "Core.W.Caves"},
                                                         {"Woods", "Core.W.Day"},
                                                         {"day", ""},
                                                         {"WAlt", ""}};
    for (const auto& [identifier, context] : cases)
        EXPECT_EQ(m_Package.FindTrackLayerVisualisation(identifier).ToString(), context) << identifier;
}

TEST_F(ThemePackageTest, DescriptorsAreStoredAsJsonAndCheckedAgainstThePackage)
{
    EXPECT_EQ(Descriptor::CreateTransition().ToJson(),
              R"({"_isTransition":true,"_themeIndex":-1,"_subThemeIndex":-1,"_isAltTheme":false})");
    const Descriptor alternate = Descriptor::CreateTheme(0, 2, true);
    EXPECT_TRUE(Descriptor::FromJson(alternate.ToJson()).value().IsEqualTo(alternate));
    EXPECT_FALSE(alternate.IsEqualTo(Descriptor::CreateTheme(0, 2, false)));
    for (const char* damaged :
         {"", "[]", "{}", R"({"_isTransition":false,"_themeIndex":0.5,"_subThemeIndex":0,"_isAltTheme":false})"})
        EXPECT_FALSE(Descriptor::FromJson(damaged)) << damaged;

    EXPECT_TRUE(alternate.IsValidForThemePackage(m_Endless));
    // Past the last theme, before the first, past the only sub-theme of Caves, and before the
    // first sub-theme of Woods.
    for (const auto& [theme, subTheme] : {std::pair(2, 0), {-1, 0}, {1, 1}, {0, -1}})
        EXPECT_FALSE(Descriptor::CreateTheme(theme, subTheme, false).IsValidForThemePackage(m_Endless));
}

TEST_F(ThemePackageTest, ValidationBlamesTheThemeOfAFaultySubTheme)
{
    m_Set->RunValidation();
    const Ref<EndlessThemeData> caves = m_Object->GetTransform().Find("Caves")->GetComponent<EndlessThemeData>();
    // The intact package has just passed, so the exception can only come from this. It names the
    // sub-theme, and points at the child object that holds it rather than at the set.
    caves->subThemes[0].effectsName.clear();
    try {
        m_Set->RunValidation();
        FAIL();
    } catch (const ValidationException& fault) {
        EXPECT_STREQ(fault.what(), "Expected effectsName to be set in SubTheme: Woods");
        EXPECT_TRUE(fault.SourceObject() == &caves->GetObject());
    }
}

}  // namespace
}  // namespace grumm
