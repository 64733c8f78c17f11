#pragma once

#include "Prelude.h"
#include "base/SingletonComponent.h"

namespace grumm {

struct UILabelStyleSettings {
    RECORD(UILabelStyleSettings);

    std::string m_StyleName;
    bool m_Gradient = false;
    Color m_GradientTop = Color::White();
    Color m_GradientBottom = Color::White();
    Color m_Tint = Color::White();
    Color m_EffectColor = Color::White();
};

// The styles that localised labels choose from by index.
class UIStyleManager : public SingletonComponent<UIStyleManager> {
    TYPE(UIStyleManager, SingletonComponent<UIStyleManager>);

public:
    // The choices for an author: "No Style", then the names.
    std::vector<std::string> StyleList() const;

    std::vector<UILabelStyleSettings> m_LabelStyles;
    // Marks styled labels in magenta. It is cleared when the game starts.
    bool m_Debug = false;

private:
    void OnFirstFrame() override { m_Debug = false; }
};

}  // namespace grumm
