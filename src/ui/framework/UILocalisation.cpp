/*
 * Sets up a label in two stages: creation records its authored size and applies the language's
 * font, and each activation looks up the text again and applies the style. If the manager is not
 * loaded at creation, CatchUp repeats the font step and fills in missing text once OnInitialised
 * is raised.
 */
#include "ui/framework/UILocalisation.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/text/Font.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/framework/UIStyleManager.h"

namespace grumm {

DESCRIBE(UILocalisation)
{
    NAMED_FIELD(m_Id, "text");
    FIELD(m_notLocalised);
    FIELD(m_StyleIndex);
    METHOD(SetID);
}

void UILocalisation::SetID(std::string id)
{
    m_Id = std::move(id);
    FindLabel()->SetText(Localise(m_Id));
}

void UILocalisation::OnCreated()
{
    // Scaling starts from this size, so a second AdaptFont does not scale an already scaled one.
    // FindLabel also fills m_Label, which AdaptFont uses directly.
    m_OriginalSize = FindLabel()->FontSize();
    const Ref<LocalisationManager> manager = LocalisationManager::Instance();
    if (!manager)
        return;
    AdaptFont();
    if (!manager->IsLoaded())
        manager->OnInitialised.Subscribe(this, &UILocalisation::CatchUp);
}

void UILocalisation::OnActivated()
{
    if (!m_notLocalised && !m_Id.empty())
        SetID(m_Id);
    ApplyStyle();
}

Ref<Label> UILocalisation::FindLabel()
{
    if (!m_Label)
        m_Label = GetComponent<Label>();
    return m_Label;
}

void UILocalisation::AdaptFont()
{
    const Ref<LocalisationManager> manager = LocalisationManager::Instance();
    if (std::ranges::find(manager->doNotOverride, m_Label->GetFont()) == manager->doNotOverride.end())
        m_Label->SetFont(manager->referenceFont);
    // Zero leaves the size as it is.
    if (const int size = manager->GetScaledFontSize(m_OriginalSize); size != 0)
        m_Label->SetFontSize(size);
}

void UILocalisation::ApplyStyle()
{
    const Ref<UIStyleManager> styles = UIStyleManager::Instance();
    if (m_StyleIndex < 0 || !styles || !m_Label)
        return;
    const UILabelStyleSettings& style = styles->m_LabelStyles.at(static_cast<size_t>(m_StyleIndex));
    const auto shown = [&](Color color) { return styles->m_Debug ? Color::Magenta() : color; };
    m_Label->SetHasGradient(style.m_Gradient);
    m_Label->SetGradientTop(shown(style.m_GradientTop));
    m_Label->SetGradientBottom(shown(style.m_GradientBottom));
    // Keeps the label's own alpha, so that restyling does not undo a fade.
    m_Label->SetColor(shown(style.m_Tint).WithAlpha(m_Label->Alpha()));
    m_Label->SetEffectColor(style.m_EffectColor);
}

// For a label that was shown before the language was chosen.
void UILocalisation::CatchUp()
{
    AdaptFont();
    // Text that other code has set since is left alone.
    if (m_Label->Text() == LocalisationManager::MissingText(m_Id))
        SetID(m_Id);
}

}  // namespace grumm
