#pragma once

#include "endless/themes/EndlessThemeDescriptor.h"
#include "ui/framework/UISingletonScreen.h"

namespace kits {
class TweenAlpha;
}

namespace grumm {

// Announces a sub-theme, in its colours, while the camera moves to the view of the transition.
class ThemeNamePopup : public UISingletonScreen<ThemeNamePopup> {
    TYPE(ThemeNamePopup, UISingletonScreen<ThemeNamePopup>);

public:
    std::string_view ScreenName() const override { return "ThemeName"; }
    void Setup(const EndlessThemeDescriptor& theme);
    void ShowMenu() override;
    // Fades it out first, when it has a tween.
    void HideMenu() override;
    void TweenFinishedCallback() { Super::HideMenu(); }

private:
    Ref<Sprite> m_BackgroundSprite;
    Ref<Label> m_ThemeName;
    float m_FadeTime = 2;  // of the camera's move
    Ref<Panel> m_RootPanel;
    Ref<TweenAlpha> m_RootTween;
};

}  // namespace grumm
