/*
 * Builds the tiles on the first frame, then recounts them whenever the inventory or the crafting
 * window reports a change. ShowCraftables destroys the old tiles and makes new ones, while Refresh
 * keeps them, writes new numbers and adds tiles that are lacking. A new tile starts with the plain
 * inventory count; only Refresh applies CountToShow, which allows for what lies on the bench.
 * Listing and counting both read the manager unchecked, so Refresh needs one to be set.
 */
#include "crafting/InventoryDisplayBase.h"

#include "base/scene/Generic.h"
#include "crafting/CraftingDisplayBase.h"
#include "crafting/library/CraftableTileBase.h"
#include "engine/scene/Instantiate.h"
#include "kits/widgets/layout/Grid.h"
#include "kits/widgets/scroll/ScrollView.h"

namespace grumm {

DESCRIBE(InventoryDisplayBase)
{
    FIELD(m_TileTemplate);
    FIELD(m_TileParent);
    FIELD(m_Grid);
    FIELD(m_ScrollView);
    FIELD(m_CraftingManager);
    FIELD(m_CraftingDisplay);
    FIELD(m_ShowIngredientsOnly);
}

void InventoryDisplayBase::OnFirstFrame()
{
    if (!m_CraftingManager)
        return;
    ShowCraftables(ListedCraftables());
    m_CraftingManager->AddOnInventoryModified({this, &InventoryDisplayBase::Refresh});
    if (m_CraftingDisplay)
        m_CraftingDisplay->AddOnCraftingWindowUpdated({this, &InventoryDisplayBase::Refresh});
}

const InventoryDisplayBase::Craftables& InventoryDisplayBase::ListedCraftables() const
{
    return m_ShowIngredientsOnly ? m_CraftingManager->AllIngredients() : m_CraftingManager->AllCraftables();
}

void InventoryDisplayBase::ShowCraftables(const Craftables& craftables)
{
    Generic::DestroyChildren(m_TileParent);
    // Cleared ahead of the early return, so that m_Tiles keeps no reference to a tile destroyed
    // above.
    m_Tiles.clear();
    if (!m_TileTemplate || !m_CraftingManager)
        return;
    for (const Ref<Craftable>& craftable : craftables)
        AddTile(craftable);
    if (m_ScrollView)
        m_ScrollView->ResetPosition();
    if (m_Grid)
        m_Grid->Reposition();
}

Ref<CraftableTileBase> InventoryDisplayBase::AddTile(const Ref<Craftable>& craftable)
{
    const Ref<CraftableTileBase> tile = Instantiate(m_TileTemplate, m_TileParent);
    Generic::ForceLayer(tile, m_TileParent->GetObject().Layer());
    tile->Init(craftable, m_CraftingManager->GetCraftableInventoryCount(craftable), false);
    tile->GetObject().SetName("Tile_" + craftable->Identifier);
    tile->GetObject().SetActive(true);
    tile->SetClickCallback({this, &InventoryDisplayBase::_OnTileClicked});
    // A drag view that already has a scroll view keeps it. Inactive children are searched too.
    if (const Ref<DragScrollView> drag = tile->GetComponentInChildren<DragScrollView>(Inactive::Include);
        drag && !drag->GivenView())
        drag->SetScrollView(m_ScrollView);
    m_Tiles.push_back(tile);
    return tile;
}

int InventoryDisplayBase::CountToShow(const Ref<Craftable>& craftable) const
{
    int count = m_CraftingManager->GetCraftableInventoryCount(craftable);
    if (!m_CraftingDisplay)
        return count;
    // Say the player held 10 and a running craft took 4: the manager now reports 6, and the bench
    // still shows those 4. 6 - 4 would charge them twice, so the loop adds the recipe's 4 again
    // and the tile shows 6.
    const int placed = m_CraftingDisplay->GetCountOfIngredient(craftable);
    count -= placed;
    // With none of this craftable on the bench nothing was subtracted twice, so running crafts
    // must not add anything back.
    if (placed <= 0)
        return count;
    // The bench shows a running craft's stacks, whose ingredients the manager has already taken.
    for (const auto& craft : m_CraftingManager->PendingCraftables()) {
        if (m_CraftingManager->GetPendingTimeRemaining(*craft).TotalMilliseconds() <= 0)
            continue;
        if (const auto found = m_CraftingManager->Recipes()->FindRecipeByName(craft->RecipeName))
            count += found->Recipe->GetIngredientCount(craftable);
    }
    // Between the taking of a craft's ingredients and its queueing the bench still holds them: the strip never offers
    // fewer than none.
    return std::max(count, 0);
}

void InventoryDisplayBase::Refresh()
{
    for (const Ref<Craftable>& craftable : ListedCraftables()) {
        const int count = CountToShow(craftable);
        const int index = FindTileIndexForCraftable(craftable);
        if (index >= 0)
            m_Tiles[index]->UpdateCount(count);
        else if (m_TileTemplate)
            AddTile(craftable)->UpdateCount(count);
    }
}

int InventoryDisplayBase::FindTileIndexForCraftable(const Ref<Craftable>& craftable) const
{
    for (size_t i = 0; i < m_Tiles.size(); ++i) {
        // A cleared tile has no stack and is passed over. Craftables are compared as assets, not
        // by identifier.
        if (m_Tiles[i] && m_Tiles[i]->Craftable() && m_Tiles[i]->Craftable()->Type == craftable)
            return static_cast<int>(i);
    }
    return -1;
}

void InventoryDisplayBase::SetScrollingLocked(bool locked)
{
    if (m_ScrollView)
        m_ScrollView->SetEnabled(!locked);
}

void InventoryDisplayBase::ClearAll()
{
    // The subscriptions stay, so the next Refresh fills the list again if there is a template.
    m_Tiles.clear();
    Generic::DestroyChildren(m_TileParent);
}

void InventoryDisplayBase::_OnTileClicked(const Ref<CraftableTileBase>&) {}

}  // namespace grumm
