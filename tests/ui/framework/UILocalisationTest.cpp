/*
 * Checks that UILocalisation gives a label its text, font size and style colours, whichever comes
 * first, the label or the language. The tests spawn the managers, then labels with a colour whose
 * alpha is not full, and compare what the label ends up with.
 */
#include "ui/framework/UILocalisation.h"

#include "kits/widgets/display/Label.h"
#include "services/localisation/LocalisationManager.h"
#include "support/WorldTest.h"
#include "ui/framework/UIStyleManager.h"

namespace grumm {
namespace {

using LocalisedLabel = WorldTest;

TEST_F(LocalisedLabel, TakesItsTextSizeAndStyleEvenWhenShownBeforeTheLanguageIsChosen)
{
    const auto manager = SpawnWith<LocalisationManager>("{m_FontScaleOverrides: [{m_Language: en, m_FontScale: 2}]}");
    SpawnWith<UIStyleManager>("{m_LabelStyles: [{m_Tint: '#ff0000'}]}");
    // Doubled braces are how fmt writes a literal brace. The label starts out blue with an alpha
    // of 0, so a colour that overwrites the alpha shows up.
    const auto spawn = [&](std::string_view fields) {
        return Spawn(fmt::format("components: {{Label: {{m_Text: Mine, m_FontSize: 10, m_Color: '#0000ff00'}}, "
                                 "UILocalisation: {}}}",
                                 fields))
            ->GetComponent<Label>();
    };
    const auto early = spawn("{m_Id: Play}");
    // The early label was spawned before this call and has to catch up with the language. Its size
    // of 10 is then doubled by the font scale.
    manager->Init();
    const auto styled = spawn("{m_notLocalised: true, m_StyleIndex: 0}");

    EXPECT_EQ(early->Text(), "Play");
    EXPECT_EQ(early->FontSize(), 20);
    EXPECT_EQ(early->GetColor(), Color::Blue().WithAlpha(0));
    EXPECT_EQ(styled->Text(), "Mine");
    // The style's red replaces the blue, but the alpha of 0 remains the label's own.
    EXPECT_EQ(styled->GetColor(), Color::Red().WithAlpha(0));
}

TEST_F(LocalisedLabel, TheMarkingModePaintsTheGradientAndTheLabelMagentaKeepingItsAlpha)
{
    SpawnWith<LocalisationManager>("{}")->Init();
    const auto styles = SpawnWith<UIStyleManager>("{m_LabelStyles: [{m_Gradient: true, m_Tint: '#ff0000'}]}");
    RunFrames(1);
    styles->m_Debug = true;
    const auto label =
        Spawn("components: {Label: {m_Text: Mine, m_Color: '#0000ff80'}, UILocalisation: {m_notLocalised: true, "
              "m_StyleIndex: 0}}")
            ->GetComponent<Label>();
    RunFrames(1);
    EXPECT_EQ(label->GradientTop(), Color::Magenta());
    EXPECT_EQ(label->GradientBottom(), Color::Magenta());
    EXPECT_EQ(label->GetColor(), Color::Magenta().WithAlpha(label->Alpha()));
    // The alpha of hexadecimal 80 is 128 of 255, about 0.502, and has to survive the repainting.
    EXPECT_NEAR(label->Alpha(), 128 / 255.0, 1e-3);
}

}  // namespace
}  // namespace grumm
