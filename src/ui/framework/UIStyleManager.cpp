/*
 * Registers the style and manager fields, and turns the styles into a list of choices in which
 * style i stands at position i + 1, after "No Style".
 */
#include "ui/framework/UIStyleManager.h"

namespace grumm {

DESCRIBE(UILabelStyleSettings)
{
    FIELD(m_StyleName);
    FIELD(m_Gradient);
    FIELD(m_GradientTop);
    FIELD(m_GradientBottom);
    FIELD(m_Tint);
    FIELD(m_EffectColor);
}

DESCRIBE(UIStyleManager)
{
    FIELD(m_LabelStyles);
    FIELD(m_Debug);
}

std::vector<std::string> UIStyleManager::StyleList() const
{
    std::vector<std::string> names{"No Style"};
    std::ranges::transform(m_LabelStyles, std::back_inserter(names), &UILabelStyleSettings::m_StyleName);
    return names;
}

}  // namespace grumm
