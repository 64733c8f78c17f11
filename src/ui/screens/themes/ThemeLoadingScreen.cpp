#include "ui/screens/themes/ThemeLoadingScreen.h"

#include "base/scene/Generic.h"
#include "debugconsole/Starwick.h"
#include "endless/themes/ChangeThemeOperation.h"
#include "endless/themes/GameThemePackage.h"
#include "game/GameController.h"
#include "store/StoreManager.h"
#include "store/shop/PriceRewardLabel.h"

namespace grumm {

DESCRIBE(ThemeLoadingScreen)
{
    FIELD(m_ThemeSelectTileTemplate);
    FIELD(m_ThemeTargetTransform);
    FIELD(m_ContinueButton);
    FIELD(m_CloseButton);
    FIELD(m_ContinueLabel);
    FIELD(m_ContinuePrice);
    FIELD(m_LoadingCompleteSfx);
    METHOD(OnOkayPressed);
}

void ThemeLoadingScreen::Initialise(const EndlessThemeDescriptor& theme, StoreItemPtr item, Callback<> onComplete)
{
    m_ThemeTarget = theme;
    m_StoreItem = std::move(item);
    m_OnComplete = std::move(onComplete);
    m_Face = ThemeSelectTile::Face::Of(
        theme.GetSubTheme(GameController::Instance()->GetActiveThemePackage().endlessThemePackage));
    m_ContinueButton->SetActive(true);
    SetNeedConfirmation(true);
}

void ThemeLoadingScreen::SetNeedConfirmation(bool needed)
{
    m_NeedConfirmation = needed;
    m_CloseButton->SetActive(needed);
    const bool pays = needed && m_StoreItem;
    if (pays)
        m_ContinuePrice->SetFromItem(m_StoreItem);
    m_ContinuePrice->GetObject().SetActive(pays);
    m_ContinueLabel->SetActive(!pays);
}

void ThemeLoadingScreen::ShowMenu()
{
    Generic::DestroyChildren(m_ThemeTargetTransform);
    m_ActiveThemeSelectTile = Instantiate(m_ThemeSelectTileTemplate);
    m_ActiveThemeSelectTile->InitialiseAvailable(m_Face, m_StoreItem, {this, &ThemeLoadingScreen::OnOkayPressed});
    Generic::ObjectAttach(m_ActiveThemeSelectTile, m_ThemeTargetTransform);
    SetNeedConfirmation(true);
    Super::ShowMenu();
}

void ThemeLoadingScreen::HideMenu()
{
    Super::HideMenu();
    if (m_LoadOperation)
        Log::Error("You shouldn't be able to exit this screen while theme loading is in progress!", this);
}

void ThemeLoadingScreen::BackButton()
{
    // Once the change is made, the way back leads out as Continue does: what was paid for stays bought. While the
    // change runs there is no leaving.
    if (m_NeedConfirmation)
        HideMenu();
    else if (!m_LoadOperation)
        OnOkayPressed();
}

void ThemeLoadingScreen::OnOkayPressed()
{
    if (!m_NeedConfirmation) {
        HideMenu();
        m_OnComplete();
    } else if (m_StoreItem) {
        // The store buys within the call, or not at all: short of money it offers more and buys from there.
        StoreManager::Instance()->Purchase(m_StoreItem, {this, [this](const StoreItemPtr&) { SwitchTheme(); }});
        if (!m_LoadOperation)
            Starwick::LogError(kPurchaseFailed);
    } else {
        SwitchTheme();
    }
}

void ThemeLoadingScreen::SwitchTheme()
{
    m_LoadOperation = ChangeThemeFrontEndOperation(m_ThemeTarget);
    m_ContinueButton->SetActive(false);
    SetNeedConfirmation(false);
    m_ActiveThemeSelectTile->InitialiseSelected(m_Face, true);
}

void ThemeLoadingScreen::OnFrame()
{
    if (!m_LoadOperation || m_LoadOperation.Step())
        return;
    m_LoadOperation = {};
    m_ActiveThemeSelectTile->InitialiseSelected(m_Face, false);
    m_ContinueButton->SetActive(true);
    m_CloseButton->SetActive(true);
    // The change ends by putting the game back in its menu, which clears the back key's route.
    TakeBackKey();
    m_LoadingCompleteSfx.PlayClip();
}

}  // namespace grumm
