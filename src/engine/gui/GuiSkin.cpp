/*
 * Describes the skin's fields to the engine and looks up box colours by style, with m_Control as
 * the fallback.
 */
#include "engine/gui/GuiSkin.h"

#include "engine/Engine.h"

namespace engine {

DESCRIBE(GuiSkin)
{
    FIELD(m_Font);
    FIELD(m_FontSize);
    FIELD(m_Window);
    FIELD(m_Control);
    FIELD(m_Accent);
    FIELD(m_BoxStyles);
}

Color GuiSkin::BoxColor(std::string_view style) const
{
    const auto found = m_BoxStyles.find(style);
    return found == m_BoxStyles.end() ? m_Control : found->second;
}

}  // namespace engine
