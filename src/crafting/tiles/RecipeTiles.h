#pragma once

#include "crafting/library/CraftableTileBase.h"
#include "kits/widgets/core/Handlers.h"
#include "store/StoreManagerBase.h"
#include "ui/framework/WidgetTypes.h"

namespace Quillwort::Crafting {
class CraftingRecipe;
}

namespace grumm {

class GrummCraftableTile;
class GrummCraftingRecipe;
class PriceRewardLabel;

// A recipe as a row of ingredient cells and a row of reward cells, one at each marker.
class RecipeTileBase : public Component {
    TYPE(RecipeTileBase, Component);

public:
    virtual void Init(const Ref<Quillwort::Crafting::CraftingRecipe>& recipe);
    // The ingredient cells show which of the recipe's ingredients are still undiscovered.
    virtual void RefreshHidden();
    const Ref<Quillwort::Crafting::CraftingRecipe>& Recipe() const { return m_Recipe; }
    const std::vector<Ref<CraftableTileBase>>& IngredientCells() const { return m_Ingredients; }
    const std::vector<Ref<CraftableTileBase>>& RewardCells() const { return m_Rewards; }

protected:
    Ref<CraftableTileBase> m_IngredientTemplate;
    Ref<CraftableTileBase> m_RewardTemplate;
    std::vector<Ref<Transform>> m_IngredientMarkers;
    std::vector<Ref<Transform>> m_RewardMarkers;
    bool m_ShowItemCounts = true;
    std::vector<Ref<CraftableTileBase>> m_Ingredients;
    std::vector<Ref<CraftableTileBase>> m_Rewards;

private:
    std::vector<Ref<CraftableTileBase>> BuildCells(const Ref<CraftableTileBase>& cellTemplate,
                                                   const std::vector<Ref<Transform>>& markers,
                                                   const std::vector<Quillwort::Crafting::CraftableInstance>& stacks);

    Ref<Quillwort::Crafting::CraftingRecipe> m_Recipe;
};

// A recipe of the book: its time once it has been crafted, and a description. One recipe tile in the game is open at a
// time; opening another closes it.
class GrummRecipeTile : public RecipeTileBase {
    TYPE(GrummRecipeTile, RecipeTileBase);

public:
    void Init(const Ref<Quillwort::Crafting::CraftingRecipe>& recipe) override;
    void RefreshHidden() override;
    void RefreshTime();
    void Toggle();
    bool IsOpen() const { return *m_OpenTile == this; }
    Ref<GrummCraftingRecipe> GameRecipe() const;

private:
    void OnDestroyed() override;

    Ref<Label> m_TimeLabel;
    Ref<Label> m_DescriptionLabel;
    std::vector<Ref<Button>> m_DisableIfClosed;
    Handlers m_OnOpen;
    Handlers m_OnClose;
    static inline Static<Ref<GrummRecipeTile>> m_OpenTile;
};

// The look of an ordinary ingredient pack: a line for each random draw it holds.
class CraftingTileRegular : public Component {
    TYPE(CraftingTileRegular, Component);

public:
    void Init(const StoreItemPtr& item);

private:
    Ref<Table> m_Table;
    Ref<Label> m_LabelTemplate;
    Ref<Label> m_NameLabel;
    Ref<Sprite> m_Sprite;
    Ref<PriceRewardLabel> m_SoftPrice;
    StoreItemPtr m_StoreItem;
};

// The look of the starter pack: its fixed minerals, as cells with counts.
class CraftingTileStarterPack : public Component {
    TYPE(CraftingTileStarterPack, Component);

public:
    void Init(const StoreItemPtr& item);

private:
    Ref<Grid> m_Grid;
    Ref<GrummCraftableTile> m_TileTemplate;
    Ref<Label> m_NameLabel;
    Ref<PriceRewardLabel> m_PriceLabel;
};

// An ingredient pack of the workshop's shop, and its buy button.
class GrummCraftingStoreTile : public Component {
    TYPE(GrummCraftingStoreTile, Component);

public:
    static constexpr std::string_view kStarterPack = "CraftingStarterPack";
    using PurchaseCallback = Callback<const StoreItemPtr&>;

    void Init(const StoreItemPtr& item, PurchaseCallback onPurchase);
    const StoreItemPtr& GetStoreItem() const { return m_StoreItem; }
    void BuyButtonPressed();

private:
    void _OnPurchaseSuccess(const StoreItemPtr& item);

    Ref<CraftingTileRegular> m_RegularLayout;
    Ref<CraftingTileStarterPack> m_StarterPackLayout;
    StoreItemPtr m_StoreItem;
    PurchaseCallback m_PurchaseCallback;
};

// The look of one revealed stack: its name, count and picture.
class MineralRevealTile : public Component {
    TYPE(MineralRevealTile, Component);

public:
    Ref<Label> m_NameLabel;
    Ref<Label> m_Quantity;
    Ref<Picture> m_Texture;
};

}  // namespace grumm
