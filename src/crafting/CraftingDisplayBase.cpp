/*
 * Keeps a crafting window's ingredient slots, reward slots and current recipe lookup in step.
 * Adding to a slot or clicking one changes the tiles, raises the update event and runs
 * TestForRecipe, which looks up the recipe that the filled slots match and redraws the reward
 * slots. Clicking a reward goes through AttemptCraft to CraftNow, which asks the manager to craft
 * and writes the reduced counts back. CraftNow relies on the lookup that TestForRecipe stored, so
 * a change to the slots must be followed by that test.
 */
#include "crafting/CraftingDisplayBase.h"

#include "crafting/GrummCraftingRecipe.h"
#include "crafting/InventoryDisplayBase.h"
#include "crafting/library/CraftableTileBase.h"
#include "debugconsole/Starwick.h"

namespace grumm {

using Quillwort::Crafting::CraftableInstance;

DESCRIBE(CraftingDisplayBase)
{
    FIELD(m_Ingredients);
    FIELD(m_Rewards);
    FIELD(m_InventoryDisplay);
    FIELD(m_CraftingManager);
    FIELD(m_SingleCraftPerClick);
}

namespace {

// Looks at the craftable, not at its quantity: a slot that a craft has counted down to 0 is still
// filled until it is cleared.
bool IsFilled(const Ref<CraftableTileBase>& tile)
{
    return tile && tile->Craftable();
}

}  // namespace

void CraftingDisplayBase::OnFirstFrame()
{
    for (const Ref<CraftableTileBase>& tile : m_Ingredients) {
        tile->SetCountVisible(false);
        // These bind virtual methods, so a subclass override receives the clicks.
        tile->SetClickCallback({this, &CraftingDisplayBase::OnIngredientTileClicked});
        tile->SetHidden(false);
    }
    for (const Ref<CraftableTileBase>& tile : m_Rewards) {
        tile->SetCountVisible(false);
        tile->SetClickCallback({this, &CraftingDisplayBase::OnRewardTileClicked});
        tile->SetHidden(false);
    }
}

std::vector<CraftableInstance> CraftingDisplayBase::GetIngredientsArray() const
{
    std::vector<CraftableInstance> stacks;
    for (const Ref<CraftableTileBase>& tile : m_Ingredients) {
        if (IsFilled(tile))
            stacks.push_back(*tile->Craftable());
    }
    return stacks;
}

// Counts slots, not units: two slots holding 3 and 2 give 2.
int CraftingDisplayBase::IngredientCount() const
{
    return static_cast<int>(std::ranges::count_if(m_Ingredients, IsFilled));
}

void CraftingDisplayBase::AddIngredient(const Ref<Craftable>& craftable, int count, int slot)
{
    // With slots of 2 iron, nothing and 1 gold, adding 3 iron goes to slot 0 and makes 5, while
    // adding coal goes to slot 1. If no slot matches and none is empty, nothing changes and no
    // event is raised.
    if (slot < 0) {
        auto holds = [&](const Ref<CraftableTileBase>& tile) {
            return IsFilled(tile) && tile->Craftable()->Type == craftable;
        };
        auto same = std::ranges::find_if(m_Ingredients, holds);
        if (same == m_Ingredients.end())
            same = std::ranges::find_if(m_Ingredients,
                                        [](const Ref<CraftableTileBase>& tile) { return tile && !IsFilled(tile); });
        if (same == m_Ingredients.end())
            return;
        slot = static_cast<int>(same - m_Ingredients.begin());
    }
    if (slot >= static_cast<int>(m_Ingredients.size()) || !m_Ingredients[slot])
        return;
    CraftableTileBase& tile = *m_Ingredients[slot];
    if (tile.Craftable() && tile.Craftable()->Type == craftable)
        count += tile.Craftable()->Quantity;
    tile.Init(craftable, count, false);
    tile.SetCountVisible(true);
    // Handlers run before the recipe test, so while they run the lookup and the reward tiles still
    // belong to the previous content.
    m_OnCraftingWindowUpdated.Raise();
    TestForRecipe();
}

int CraftingDisplayBase::GetIngredientTileIndex(const Ref<CraftableTileBase>& tile) const
{
    const auto found = std::ranges::find(m_Ingredients, tile);
    return found == m_Ingredients.end() ? -1 : static_cast<int>(found - m_Ingredients.begin());
}

// Sums over the slots, because an explicit slot index can put the same craftable into more than
// one.
int CraftingDisplayBase::GetCountOfIngredient(const Ref<Craftable>& craftable) const
{
    int count = 0;
    for (const Ref<CraftableTileBase>& tile : m_Ingredients) {
        if (IsFilled(tile) && tile->Craftable()->Type == craftable)
            count += tile->Craftable()->Quantity;
    }
    return count;
}

void CraftingDisplayBase::TestForRecipe()
{
    const std::vector<CraftableInstance> stacks = GetIngredientsArray();
    m_CurrentRecipeLookup = m_CraftingManager->Recipes()->FindRecipeMatch(stacks);
    if (m_CurrentRecipeLookup) {
        const Ref<GrummCraftingRecipe> recipe = m_CurrentRecipeLookup->Recipe.As<GrummCraftingRecipe>();
        // Dropping the lookup makes a disabled recipe look like no match: the rewards are cleared
        // below and CraftNow refuses.
        if (recipe && recipe->IsDisabled()) {
            Starwick::Log("[Crafting] Ignoring recipe because it is disabled: " + recipe->Identifier);
            m_CurrentRecipeLookup.reset();
        }
    }
    for (size_t i = 0; i < m_Rewards.size(); ++i) {
        const Ref<CraftableTileBase>& tile = m_Rewards[i];
        const auto& rewards =
            m_CurrentRecipeLookup ? m_CurrentRecipeLookup->Recipe->Rewards : std::vector<CraftableInstance>{};
        // Shows the yield of all the crafts the slots allow: a lookup quantity of 3 and a reward
        // of 2 show 6. Tiles beyond the recipe's rewards are cleared.
        if (i < rewards.size() && rewards[i].Type) {
            tile->Init(rewards[i].Type, m_CurrentRecipeLookup->Quantity * rewards[i].Quantity, false);
            tile->SetCountVisible(true);
        } else {
            tile->ClearDisplay();
        }
    }
}

bool CraftingDisplayBase::AttemptCraft(bool clearDisplay)
{
    return CraftNow(clearDisplay);
}

bool CraftingDisplayBase::CraftNow(bool clearDisplay)
{
    if (!m_CurrentRecipeLookup)
        return false;
    const int passes = m_SingleCraftPerClick ? 1 : m_CurrentRecipeLookup->Quantity;
    if (passes < 1)
        return false;
    // Holding its own reference keeps the recipe valid through the passes even if the lookup is
    // replaced meanwhile.
    const Ref<Quillwort::Crafting::CraftingRecipe> recipe = m_CurrentRecipeLookup->Recipe;
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<Ref<CraftableTileBase>> filled;
        // The same filter in the same slot order as GetIngredientsArray, so filled[i] is the tile
        // of stacks[i]. Both are rebuilt on each pass to start from the counts the last one left:
        // a recipe taking 2 from a slot of 6 leaves 4, 2, then 0.
        std::ranges::copy_if(m_Ingredients, std::back_inserter(filled), IsFilled);
        std::vector<CraftableInstance> stacks = GetIngredientsArray();
        if (m_CraftingManager->AttemptCraft(stacks))
            recipe->SubtractIngredientsFromArray(stacks, 1);
        // The slots hold the stacks that the craft changed.
        for (size_t i = 0; i < filled.size(); ++i)
            filled[i]->UpdateCount(stacks[i].Quantity);
    }
    // Empties just the used-up slots; leftovers stay for the next craft.
    if (clearDisplay) {
        for (const Ref<CraftableTileBase>& tile : m_Ingredients) {
            if (IsFilled(tile) && tile->Craftable()->Quantity < 1)
                EmptySlot(tile);
        }
    }
    TestForRecipe();
    return true;
}

void CraftingDisplayBase::EmptySlot(const Ref<CraftableTileBase>& tile)
{
    tile->ClearDisplay();
    tile->SetCountVisible(false);
}

void CraftingDisplayBase::ClearDisplay()
{
    for (const Ref<CraftableTileBase>& tile : m_Ingredients)
        tile->ClearDisplay();
    for (const Ref<CraftableTileBase>& tile : m_Rewards)
        tile->ClearDisplay();
    m_OnCraftingWindowUpdated.Raise();
}

void CraftingDisplayBase::OnIngredientTileClicked(const Ref<CraftableTileBase>& tile)
{
    if (!tile->Stack())
        return;
    EmptySlot(tile);
    m_OnCraftingWindowUpdated.Raise();
    TestForRecipe();
}

void CraftingDisplayBase::OnRewardTileClicked(const Ref<CraftableTileBase>& tile)
{
    if (!tile->Craftable() || !AttemptCraft(true))
        return;
    m_OnCraftingWindowUpdated.Raise();
    TestForRecipe();
}

void CraftingDisplayBase::AddOnCraftingWindowUpdated(const Callback<>& handler)
{
    m_OnCraftingWindowUpdated.Unsubscribe(handler);
    m_OnCraftingWindowUpdated.Subscribe(handler);
}

}  // namespace grumm
