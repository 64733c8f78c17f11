#pragma once

#include "kits/widgets/core/Handlers.h"
#include "services/adverts/QWAdSector.h"
#include "store/StoreManager.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

class ExpandableLayout;
class NonExpandableLayout;
class StretchingLayout;

ENUM(TileType, Pack, Boost, Upgrade, BoostIAP, Facebook, SponsoredVideo);

// One item of a shop's list or of a pop-up. It shows the layout that suits the item, and buys it.
class StoreItemTile : public Component {
    TYPE(StoreItemTile, Component);

public:
    // The callback hears of each purchase. An item that no layout suits leaves the tile as it was authored.
    void Init(StoreItemPtr item, std::string frontName, StoreManager::PurchaseHandler onPurchased = {});
    void InitAsFacebook();
    void InitAsSponsoredVideo();
    const StoreItemPtr& Item() const { return m_StoreItem; }

    void BuyButtonPressed();
    void ExtraButtonPressed();
    void ShowVideoAd();
    void AdDisplayCallback(AdvertDisplayResult result);
    // Catches up with what the player owns. An upgrade moves on to its next level.
    void RefreshDisplay();

    // At most one tile in the game is open.
    void Toggle();
    bool IsOpen() const { return *m_OpenTile == this; }
    void SetBuyButtonVisible(bool visible);
    void SetDragControl(const Ref<ScrollCore>& view);
    // Shows that one of the three, or none.
    void SetActiveNonExpandableLayout(const Ref<NonExpandableLayout>& layout);

    // Whether there is an item with at least one cost.
    static bool _HasCost(const StoreItemPtr& item) { return item && !item->Costs.empty(); }
    // The count of the item's first generic reward; 0 without one.
    int _GetRewardCount() const;

private:
    void InitAsIngredientPack();
    void InitAsPack(TileType type, const Ref<NonExpandableLayout>& layout);
    void InitAsBoost();
    void InitAsUpgrade();
    void BecomeExpandable(TileType type);
    void BecomeNonExpandable(TileType type, const Ref<NonExpandableLayout>& layout);
    std::string BoostSummary() const;
    StoreItemPtr NextUpgrade() const;
    int OwnedLevel() const;
    void OnPurchaseSuccess(const StoreItemPtr& item);

    static inline Static<Ref<StoreItemTile>> m_OpenTile;

    Ref<ExpandableLayout> m_ExpandableGroup;
    Ref<NonExpandableLayout> m_NonExpandableGroupNormal;
    Ref<NonExpandableLayout> m_NonExpandableGroupSale;
    Ref<NonExpandableLayout> m_NonExpandableBoostIAP;
    Ref<StretchingLayout> m_StretchingLayout;
    Ref<SceneObject> m_Popular;
    std::vector<Ref<Button>> m_DisableIfClosed;
    Handlers m_OnOpen;
    Handlers m_OnClose;
    // The looks of the reward kinds, for layouts that tint by them.
    Color m_SkateboardColour = Color::White();
    Color m_GemColour = Color::White();
    Color m_CoinColour = Color::White();
    Color m_ScoreBoostColour = Color::White();
    Color m_GrummColour = Color::White();

    Ref<NonExpandableLayout> m_ActiveNonExpandableLayout;
    TileType m_Type = TileType::Pack;
    int m_UpgradeLevel = 0;  // the player's level, on an upgrade tile
    StoreItemPtr m_StoreItem;
    std::string m_StoreFront;
    StoreManager::PurchaseHandler m_PurchaseCallback;
};

}  // namespace grumm
