#pragma once

#include "services/messages/IMessage.h"
#include "store/StoreManagerBase.h"
#include "ui/screens/ItemScreen.h"

namespace grumm {

class PriceRewardLabel;
class UIQWPlaySound;

// Tells of one outfit, worn by its character: either one that the player can now afford, or one of the items that the
// configuration promotes. The item is chosen when the main menu queues the message, and travels with it.
class CanAffordPopup : public ItemScreen, public IMessage {
    TYPE(CanAffordPopup, ItemScreen);

public:
    ENUM(eSelectionMode, Random, Priciest, Cheapest, List);
    ENUM(CostPriorityType, Coins, Gems, Tokens);

    std::string_view ScreenName() const override { return m_PopupScreenName; }
    void ShowMenu() override;
    void HideMenu() override;
    void BuyButtonPressed();

    // Chooses an item and queues the message with it.
    void CreateMessage();
    void MessageSetup(const MessageData& message) override;
    bool ReadyToDisplayMessage() override { return m_Item != nullptr; }
    std::any OnTestMessage() override;

    const StoreItemPtr& CurrentItem() const { return m_Item; }
    // For the other modes than List.
    StoreItemPtr FindAffordableItem();
    StoreItemPtr PickPromotedItem();

private:
    static int Amount(const StoreItem& item);
    static bool CanAfford(const StoreItem& item);
    void OnPurchaseSuccess(const StoreItemPtr& item);

    std::string m_MessageName;
    std::string m_PopupScreenName;
    eSelectionMode m_Mode = eSelectionMode::Cheapest;
    std::vector<CostPriorityType> m_CurrencyPriority;
    std::string m_CoinPurchase;
    std::string m_GemPurchase;
    Ref<Picture> m_Icon;
    Ref<UIQWPlaySound> m_BuySound;
    Ref<PriceRewardLabel> m_Price;
    Ref<Label> m_Description;
    Ref<Label> m_ItemNameLabel;
    Ref<Label> m_BuyLabel;

    StoreItemPtr m_Item;
    std::vector<int> m_ItemIdList;
    std::vector<StoreItemPtr> m_CoinItems;
    std::vector<StoreItemPtr> m_GemItems;
    std::vector<StoreItemPtr> m_TokenItems;
};

}  // namespace grumm
