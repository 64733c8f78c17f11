/*
 * Fills a popup with a sub-theme's name and colours and starts the camera's move, then shows it at
 * full opacity and fades it out on hiding. Setup supplies the content, so it belongs before
 * ShowMenu.
 */
#include "ui/screens/themes/ThemeNamePopup.h"

#include "endless/themes/GameThemePackage.h"
#include "game/GameController.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tweens.h"
#include "presentation/camera/CameraController.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/themes/ThemeSelectTile.h"

namespace grumm {

DESCRIBE(ThemeNamePopup)
{
    FIELD(m_BackgroundSprite);
    FIELD(m_ThemeName);
    FIELD(m_FadeTime);
    FIELD(m_RootPanel);
    FIELD(m_RootTween);
    METHOD(TweenFinishedCallback);
}

void ThemeNamePopup::Setup(const EndlessThemeDescriptor& theme)
{
    const EndlessSubTheme& subTheme =
        theme.GetSubTheme(GameController::Instance()->GetActiveThemePackage().endlessThemePackage);
    Paint(*m_BackgroundSprite, subTheme.GetThemeNamePopupData().Colours());
    m_ThemeName->SetText(Localise(subTheme.LocalisedNameId()));
    CameraController::Instance()->BeginUse("FollowTransition", m_FadeTime);
}

void ThemeNamePopup::ShowMenu()
{
    // An earlier fade may have left the tween running or the panel transparent; both are reset
    // before the popup shows again.
    if (m_RootTween)
        m_RootTween->SetEnabled(false);
    if (m_RootPanel)
        m_RootPanel->SetAlpha(1);
    Super::ShowMenu();
}

void ThemeNamePopup::HideMenu()
{
    // The screen stays open during the fade, and TweenFinishedCallback does the actual hiding.
    // Without a tween it hides at once.
    if (m_RootTween)
        m_RootTween->Replay();
    else
        Super::HideMenu();
}

}  // namespace grumm
