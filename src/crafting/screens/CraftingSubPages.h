#pragma once

#include "crafting/screens/CraftingPage.h"
#include "engine/core/DateTime.h"
#include "store/StoreManagerBase.h"

namespace Quillwort::Crafting {
struct PendingCraftable;
}

namespace grumm {

class FancyLabel;
class GrummCraftingStoreTile;
class GrummRecipeTile;
class PriceRewardLabel;
class QWGrid;

// A page of the workshop that lists a tile for each thing in a scrolling table. It is filled when first shown, and
// slides in then only; it is emptied when the workshop closes. Made for the recipe book's and the shop's tiles.
template <class Tile>
class CraftingListPage : public CraftingSubPageBase {
public:
    void Show() override;
    // Fills the list afresh.
    virtual void RefreshDisplay() = 0;
    void CraftingClosed() override { ClearTiles(); }

protected:
    void ClearTiles();
    // A tile made from `kind` at the end of the list, still hidden for its owner to set up.
    Ref<Tile> AddTile(const Ref<Tile>& kind);
    // Lays the filled list out and scrolls it back to its start.
    void SettleTiles();

    Ref<Tile> m_TileTemplate;
    Ref<ScrollView> m_ScrollView;
    Ref<Table> m_Table;
    std::vector<Ref<Tile>> m_Tiles;
};

// The bench: minerals go onto it from the strip below, the craft button starts a craft, its timer counts down, gems can
// skip the wait, and the result is collected.
class CraftingSubPage : public CraftingSubPageBase {
    TYPE(CraftingSubPage, CraftingSubPageBase);

public:
    using PendingPtr = std::shared_ptr<Quillwort::Crafting::PendingCraftable>;

    void Show() override;
    void Hide() override;
    void PageFrame() override;
    void CraftingClosed() override;

    void CraftButtonCallback();
    void SkipButtonCallback();
    void CollectButtonCallback();
    // The store item that a skip of so many started hours buys.
    StoreItemPtr MakeSkipItem(int hours) const;
    const StoreItemPtr& BaseSkipStoreItem() const { return m_BaseSkipStoreItem; }

private:
    void _RefreshSkipItem();
    void _SetDisplay();
    void _CraftingDisplayUpdated();
    void _OnCraftingStart(const PendingPtr& craft);
    void _OnSkipCompelte(const StoreItemPtr& item);
    void OnCollectionPlayed();
    void OnCollectPromptGone();
    void OnCollectedPromptShown();
    void FollowAnchor();
    Routine PostShow();
    Routine Countdown();
    int SkipGemsPerHour() const;
    static int StartedHours(TimeSpan remaining);

    Ref<SceneObject> m_CraftButton;
    Ref<SceneObject> m_TimerGroup;
    Ref<SceneObject> m_SkipGroup;
    Ref<Label> m_TimerValueLabel;
    Ref<Label> m_TimerUnitLabel;
    Ref<SceneObject> m_CollectButton;
    Ref<PriceRewardLabel> m_SkipCostLabel;
    float m_CollectPromptDuration = 2;
    Ref<TweenPosition> m_AnchorTween;
    Ref<FancyLabel> m_PromptDisplay;
    Ref<FancyLabel> m_AlternateLinePromptDisplay;
    StoreItemPtr m_BaseSkipStoreItem;
    RoutineHandle m_Countdown;
    std::string m_CollectedRecipe;  // between the collection and its prompt
};

// The recipe book, one tile a recipe.
class RecipeSubPage : public CraftingListPage<GrummRecipeTile> {
    TYPE(RecipeSubPage, CraftingListPage<GrummRecipeTile>);

public:
    void Show() override;
    void RefreshDisplay() override;

private:
    Ref<GrummRecipeTile> m_TileTemplatePromo;
};

// The ingredient shop: the store front "Crafting". A pack bought here is opened at once.
class CraftingStoreSubPage : public CraftingListPage<GrummCraftingStoreTile> {
    TYPE(CraftingStoreSubPage, CraftingListPage<GrummCraftingStoreTile>);

public:
    static constexpr std::string_view kStoreFront = "Crafting";

    void RefreshDisplay() override;
    void CraftingItemPurchased(const StoreItemPtr& item);
};

}  // namespace grumm
