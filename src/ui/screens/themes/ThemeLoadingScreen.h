#pragma once

#include "endless/themes/EndlessThemeDescriptor.h"
#include "presentation/audio/AudioPoolClip.h"
#include "ui/framework/UISingletonScreen.h"
#include "ui/screens/themes/ThemeSelectTile.h"

namespace grumm {

// Has the player confirm and pay for a change of theme, runs the change behind a spinner, and waits to be dismissed.
// Backed out of before the purchase, it changes nothing; once the change is made, the way back (its close button or the
// back key) leaves it as Continue does, keeping the new theme. Only while the change runs is there no way out.
class ThemeLoadingScreen : public UISingletonScreen<ThemeLoadingScreen> {
    TYPE(ThemeLoadingScreen, UISingletonScreen<ThemeLoadingScreen>);

public:
    // Logged as an error when the player could not pay for the change.
    static constexpr std::string_view kPurchaseFailed = "Purchase Theme Switch failed";

    std::string_view ScreenName() const override { return "ThemeLoading"; }
    // Before ShowMenu. Without an item the change is free.
    void Initialise(const EndlessThemeDescriptor& theme, StoreItemPtr item, Callback<> onComplete);
    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override;
    void OnOkayPressed();

private:
    void OnFrame() override;
    void SetNeedConfirmation(bool needed);
    void SwitchTheme();

    Ref<ThemeSelectTile> m_ThemeSelectTileTemplate;
    Ref<Transform> m_ThemeTargetTransform;  // where the tile goes
    Ref<SceneObject> m_ContinueButton;
    Ref<SceneObject> m_CloseButton;
    // While the continue button pays for the change it shows the price, and once the change is made, its word.
    Ref<SceneObject> m_ContinueLabel;
    Ref<PriceRewardLabel> m_ContinuePrice;
    AudioPoolClip m_LoadingCompleteSfx;

    EndlessThemeDescriptor m_ThemeTarget;
    ThemeSelectTile::Face m_Face;
    StoreItemPtr m_StoreItem;
    Callback<> m_OnComplete;
    Ref<ThemeSelectTile> m_ActiveThemeSelectTile;
    Routine m_LoadOperation;
    bool m_NeedConfirmation = false;
};

}  // namespace grumm
