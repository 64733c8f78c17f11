#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

#include <map>
#include <string>

namespace engine {

// The look of an immediate-mode window. As it stands it is the standard one.
class GuiSkin : public Asset {
    TYPE(GuiSkin, Asset);

public:
    // The colour of the boxes of that style; that of the controls for a style that the skin lacks.
    Color BoxColor(std::string_view style) const;

    std::string m_Font = "Fonts/Waree";  // a resource path; without that file, a built-in font serves
    float m_FontSize = 25;               // the height of a line, in interface units
    Color m_Window{0.09f, 0.10f, 0.12f, 0.96f};
    Color m_Control{0.27f, 0.30f, 0.36f};
    Color m_Accent{0.25f, 0.55f, 0.36f};
    std::map<std::string, Color, std::less<>> m_BoxStyles;
};

}  // namespace engine
