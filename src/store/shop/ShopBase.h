#pragma once

#include "TessNet/wire/Store/ShopTabs.h"
#include "store/StoreManager.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class PriceRewardLabel;
class StoreItemTile;

ENUM(ETabs, Boosts, Sales, CurrencyCoins, CurrencyGems, Info, None);

// A screen with a list of tiles: it decides which items a tab shows. The tiles last only until it is hidden, so each
// showing has the prices and the ownership of that moment.
class ShopBase : public UIScreen {
    TYPE(ShopBase, UIScreen);

public:
    using Items = std::vector<StoreItemPtr>;
    using Tags = std::initializer_list<std::string_view>;

    // A heading with a look of its own.
    struct Headers {
        RECORD(Headers);

        std::string Name;  // a text id
        Ref<SceneObject> HeadingTemplate;
    };

    static constexpr std::string_view kTag_ShopTag_Coins = TessNetClient::Store::kShopTabCoins;
    static constexpr std::string_view kTag_ShopTag_Gems = TessNetClient::Store::kShopTabGems;
    static constexpr std::string_view kTag_ShopTag_BoostIAP = TessNetClient::Store::kShopTabBoostIAP;

    static bool IsItemVisible(const StoreItem& item);
    // Never true for a consumable.
    static bool IsItemPurchased(const StoreItem& item);
    static bool IsItemHiddenByTutorial(const StoreItem& item);
    static bool HasAnyMetaTag(const StoreItem& item, Tags tags);

    // What is on offer, in the catalogue's order.
    static Items GetStoreItemsCurrency(Tags tags);
    static Items GetStoreItemsBoostIAP();
    // The boost packs, then the discounted currency packs.
    static Items GetStoreItemsSales();

    void HideMenu() override;
    void ViewChange(bool isInView) override;

    virtual void HidePurchasedNonConsumables();
    virtual void SelectTab(ETabs tab, bool forceRebuild);
    virtual void OnMoreInfo();
    ETabs CurrentTab() const { return m_CurrentTab; }

    // The table may be another screen's; the shop's own is emptied in any case.
    void PopulateBoostsTab(Table& table);
    void AddStoreItemsToShopTab(Table& table, const Items& items, StoreManager::PurchaseHandler onPurchased = {});
    // Adds a heading to the list.
    void SetupTitle(std::string_view textId);
    void ResetTab();
    static void ResetList(Table& table);
    static void DestroyTabButton(const Ref<SceneObject>& button);

    // A button with an authored handler keeps the first, which knows its item. Any other buys through the shop.
    void SetupBuyButtonFull(const Ref<Button>& button, const StoreItemPtr& item, const Ref<PriceRewardLabel>& price);
    void SetupBuyButtonSounds(const Ref<Button>& button, const StoreItem& item) const;
    void PurchaseCallback(const StoreItemPtr& item);

    Event<const Ref<ShopBase>&> OnHidden;

protected:
    void ShowMenu_InvokeNextFrame() override;
    // Without a catalogue it tells the player so instead.
    void OpenFirstTab(ETabs tab);

    Ref<Table> m_storeGrid;
    Ref<ScrollCore> m_GridScrollView;
    bool m_RestorePanel = false;  // the next showing keeps the list as it is

private:
    void PopulateInfoTab();
    void AddUpgradeTile(Table& table, const StoreFrontPtr& front, const std::string& kind);
    void AddTile(Table& table, const std::string& name, const StoreItemPtr& item, const std::string& frontName,
                 StoreManager::PurchaseHandler onPurchased = {});
    Ref<StoreItemTile> CreateTile(Table& table, const std::string& name) const;
    void OnPurchaseComplete(const StoreItemPtr& item);

    Ref<StoreItemTile> m_StoreItemTemplate;  // without it, the table must hold tiles of the right names
    std::vector<Headers> m_SpecificHeadings;
    Ref<SceneObject> m_FallbackHeadingTemplate;
    Ref<SceneObject> m_InfoTabRoot;
    Ref<SceneObject> m_InfoButton;
    Ref<SceneObject> m_ChinaTelecomButtonsRoot;
    std::string m_coinsSpendSound;
    std::string m_gemsSpendSound;

    ETabs m_CurrentTab = ETabs::None;
};

template <class T>
using ShopBaseSingleton = UISingletonScreen<T, ShopBase>;

}  // namespace grumm
