#pragma once

#include "crafting/library/CraftingManager.h"

namespace grumm {

class CraftableTileBase;
class InventoryDisplayBase;

// A crafting window: a row of ingredient slots, and a row of reward slots that show what the ingredients would make.
// It holds no inventory: putting a craftable into a slot takes nothing, and only a craft takes ingredients.
class CraftingDisplayBase : public Component {
    TYPE(CraftingDisplayBase, Component);

public:
    using CraftableInstance = Quillwort::Crafting::CraftableInstance;
    using Craftable = Quillwort::Crafting::Craftable;
    using RecipeLookupResult = Quillwort::Crafting::RecipeBook::RecipeLookupResult;

    // Copies of the stacks of the filled slots, in slot order.
    std::vector<CraftableInstance> GetIngredientsArray() const;
    int IngredientCount() const;

    // Into that slot, or with -1 into the first that holds the craftable, else the first empty one. Adds to the count
    // of a slot that holds it already; replaces whatever another slot holds.
    virtual void AddIngredient(const Ref<Craftable>& craftable, int count, int slot = -1);
    int GetIngredientTileIndex(const Ref<CraftableTileBase>& tile) const;
    virtual int GetCountOfIngredient(const Ref<Craftable>& craftable) const;

    // Crafts what the slots make, and takes it from them. True when they made a recipe as the attempt began, whatever
    // the manager then did.
    virtual bool AttemptCraft(bool clearDisplay);
    virtual void TestForRecipe();
    virtual void ClearDisplay();
    const std::optional<RecipeLookupResult>& CurrentRecipeLookup() const { return m_CurrentRecipeLookup; }

    const std::vector<Ref<CraftableTileBase>>& Ingredients() const { return m_Ingredients; }
    const std::vector<Ref<CraftableTileBase>>& Rewards() const { return m_Rewards; }
    const Ref<Quillwort::Crafting::CraftingManager>& Manager() const { return m_CraftingManager; }
    const Ref<InventoryDisplayBase>& InventoryDisplay() const { return m_InventoryDisplay; }
    void SetInventoryDisplay(Ref<InventoryDisplayBase> display) { m_InventoryDisplay = std::move(display); }

    // Raised whenever the slots' content changed. A handler that is added twice is still called once.
    void AddOnCraftingWindowUpdated(const Callback<>& handler);
    void RemoveOnCraftingWindowUpdated(const Callback<>& handler) { m_OnCraftingWindowUpdated.Unsubscribe(handler); }

protected:
    void OnFirstFrame() override;
    virtual void OnIngredientTileClicked(const Ref<CraftableTileBase>& tile);
    virtual void OnRewardTileClicked(const Ref<CraftableTileBase>& tile);
    // The display's own craft, for an override that only decides when it happens.
    bool CraftNow(bool clearDisplay);
    void EmptySlot(const Ref<CraftableTileBase>& tile);

    std::vector<Ref<CraftableTileBase>> m_Ingredients;
    std::vector<Ref<CraftableTileBase>> m_Rewards;
    Ref<InventoryDisplayBase> m_InventoryDisplay;
    Ref<Quillwort::Crafting::CraftingManager> m_CraftingManager;
    bool m_SingleCraftPerClick = false;
    std::optional<RecipeLookupResult> m_CurrentRecipeLookup;
    Event<> m_OnCraftingWindowUpdated;
};

}  // namespace grumm
