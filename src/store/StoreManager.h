#pragma once

#include "services/config/RewardTables.h"
#include "store/StoreItemExtensions.h"

namespace grumm {

ENUM(StoreLocation, Unknown, Menu_Store, Results_Store, Popup);

// An item, and those whose references led to it.
struct ItemChain {
    // Whether the item is among its own referrers, which is logged.
    bool ReportCycle() const;

    const StoreItem& item;
    const ItemChain* referrers;
};

// Buys items for coins or gems, applies their rewards to the profile, and records what the player owns.
class StoreManager : public StoreManagerBase {
    TYPE(StoreManager, StoreManagerBase);

public:
    using PurchaseHandler = Callback<const StoreItemPtr&>;

    static Ref<StoreManager> Instance();

    void Init(std::vector<StoreFrontPtr> fronts) override;

    // All happens inside the call. With too little money nothing changes, and the player is offered more; the purchase
    // is tried again from there. An item that is not priced in coins or gems is not bought, nor is one whose numbers
    // lie outside their ranges (CatalogueCheck), which is refused with an error line.
    void Purchase(StoreItemPtr item, PurchaseHandler onSuccess = {});
    // Whether the player has the coins or gems that the item costs; an item priced otherwise cannot be paid.
    static bool CanPay(const StoreItem& item);
    // Gives the item without a price, unless its numbers lie outside their ranges.
    void ProcessItemRewards(const StoreItemPtr& item) { Grant(*item, nullptr); }
    // Records the item, and those that it refers to, unless they are consumable.
    void MarkAsPurchased(const StoreItemPtr& item) { Mark(*item, nullptr); }
    // Draws a prize and opens its box.
    void ShowMysteryBox(EMysteryBoxType tier);

    StoreItemPtr FindItemFromReference(const StoreItems::ItemReferenceReward* reference) const;
    static StoreItemPtr FindItemUpgrade(const StoreFrontPtr& front, std::string_view upgradeName, int level);

    StoreLocation ActiveStoreLocation = StoreLocation::Unknown;
    Event<> OnStoreFrontsUpdated;
    // After the purchase's own handler.
    Event<const StoreItemPtr&> OnStoreItemPurchased;

private:
    void OnCreated() override;

    bool Pay(const StoreItemPtr& item, const PurchaseHandler& onSuccess);
    void Grant(const StoreItem& item, const ItemChain* referrers);
    // False for a kind that the store does not know.
    bool Apply(const StoreItems::StoreRewardPackage* reward, const ItemChain& chain);
    void GrantReferenced(const StoreItems::ItemReferenceReward& reference, const ItemChain& chain);
    void OpenTaggedBox(std::string_view tag);
    void Mark(const StoreItem& item, const ItemChain* referrers);
    void LogPurchase(const StoreItem& item) const;
};

}  // namespace grumm
