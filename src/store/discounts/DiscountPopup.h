#pragma once

#include "profile/settings/SettingKeys.h"
#include "services/messages/IMessage.h"
#include "store/discounts/DiscountManager.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

class StoreItemTile;

// Advertises one discounted item of the first active sale of its kind, with the time left of its promotion and a tile
// that buys it. As a message it shows once per promotion; the main menu's countdown tile opens it at any time.
class DiscountPopup : public UIScreen, public IMessage {
    TYPE(DiscountPopup, UIScreen);

public:
    ENUM(eType, HardDiscount, ReviveSale);

    struct SaleData {
        SalePtr Sale;
        DiscountViewPtr SelectedDiscountView;
    };

    std::string_view ScreenName() const override { return GetObject().Name(); }
    void ShowMenu() override;
    void HideMenu() override;

    void CreateMessage();
    // There is an active sale of its kind, whose promotion has not ended.
    bool ShouldShowNotification() const;
    // Zero without a sale.
    TimeSpan GetTimeRemaining() const;

    bool ReadyToDisplayMessage() override;
    std::any OnTestMessage() override;

    const std::optional<SaleData>& Shown() const { return m_SaleData; }

private:
    void OnFrame() override;

    SalePtr GetActiveSale() const;
    NamedSetting<std::string> LastShownKey() const { return keys::kLastShownSale(ScreenName()); }
    bool ChooseSale();
    void RefreshTimeLeft() const;
    void OnTilePurchase(const StoreItemPtr& item);

    eType m_Type = eType::HardDiscount;
    std::string m_MessageMgrName = "DiscountPopup";
    Ref<Label> m_TimeLeft;
    Ref<Label> m_ItemName;
    Ref<Grid> m_Grid;
    Ref<Sprite> m_RewardSprite;
    Ref<StoreItemTile> m_TileTemplate;

    std::optional<SaleData> m_SaleData;
    float m_TimerWait = 0;
};

}  // namespace grumm
