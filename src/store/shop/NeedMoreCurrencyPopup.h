#pragma once

#include <optional>

#include "store/StoreManagerBase.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class StoreItemTile;

ENUM(ECurrencyType, Coins, Gems);

// Opens when a price cannot be paid, and offers the smallest pack that more than covers what is lacking.
class NeedMoreCurrencyPopup : public UISingletonScreen<NeedMoreCurrencyPopup> {
    TYPE(NeedMoreCurrencyPopup, UISingletonScreen<NeedMoreCurrencyPopup>);

public:
    // Arranges the row of buttons that holds the way to the shop again, once the buy button beside it has been shown
    // or hidden: its layout sets it beside the buy button, or alone in the middle when there is nothing to buy.
    static void ArrangeShopButtonRow(const Ref<Transform>& shopButton);
    std::string_view ScreenName() const override { return Name(); }
    // `retry` comes once the pack is bought. When no pack is enough, the largest is offered and nothing is retried.
    // When the player cannot pay for that pack either, none is offered, but how to earn what is lacking, and the way
    // to the shop.
    void DisplayPanel(ECurrencyType type, int required, Callback<> retry = {});
    // When a pack that another pop-up offered cannot be paid: no further pack, but how to earn what is lacking, and
    // the way to the shop.
    void DisplayOutOfReach(ECurrencyType type, int required);
    void ShowMenu() override;
    void HideMenu() override;

    void Purchase();
    // Gives way to the main shop, on the tab of that currency.
    void ShowStore_Callback();

private:
    void Describe(ECurrencyType type, int shortfall);
    void NameShopButton(std::string_view currencyTextId);
    void Offer(const StoreItemPtr& pack);
    void OnPurchaseSuccess(const StoreItemPtr& item);

    Ref<Sprite> m_dialogIcon;
    Ref<Label> m_title;
    Ref<Label> m_msg;
    Ref<Label> m_EarnLabel;  // shown in place of the pack when none is offered
    Ref<StoreItemTile> m_ProductTileTemplate;
    Ref<Transform> m_ProductTileAnchor;
    Ref<SceneObject> m_BuyNowButton;
    Ref<Transform> m_ToShopButton;                 // in a row with the buy button
    std::optional<std::string> m_ToShopCaptionId;  // its authored caption, for when it leads into the shop

    ECurrencyType m_CurrencyType = ECurrencyType::Coins;
    Ref<StoreItemTile> m_ProductTileInstance;
    Callback<> _retryPurchaseCallback;
};

}  // namespace grumm
