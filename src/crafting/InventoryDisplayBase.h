#pragma once

#include "crafting/library/CraftingManager.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

class CraftableTileBase;
class CraftingDisplayBase;

// Lists craftables as tiles, each with the count that the player can still place: what the inventory holds, less what
// lies in the crafting display's slots. It redraws whenever either changes.
class InventoryDisplayBase : public Component {
    TYPE(InventoryDisplayBase, Component);

public:
    using Craftable = Quillwort::Crafting::Craftable;
    using Craftables = Quillwort::Crafting::CraftingManager::Craftables;

    // Replaces every tile.
    virtual void ShowCraftables(const Craftables& craftables);
    // Recounts; a craftable of the list that has no tile yet gets one at the end.
    virtual void Refresh();
    virtual void ClearAll();
    int FindTileIndexForCraftable(const Ref<Craftable>& craftable) const;
    void SetScrollingLocked(bool locked);

    const std::vector<Ref<CraftableTileBase>>& Tiles() const { return m_Tiles; }
    const Ref<CraftingDisplayBase>& CraftingDisplay() const { return m_CraftingDisplay; }
    void SetCraftingDisplay(Ref<CraftingDisplayBase> display) { m_CraftingDisplay = std::move(display); }
    const Ref<Quillwort::Crafting::CraftingManager>& Manager() const { return m_CraftingManager; }

protected:
    void OnFirstFrame() override;
    virtual void _OnTileClicked(const Ref<CraftableTileBase>& tile);
    virtual Ref<CraftableTileBase> AddTile(const Ref<Craftable>& craftable);
    // The manager's ingredients, or all its craftables.
    const Craftables& ListedCraftables() const;
    int CountToShow(const Ref<Craftable>& craftable) const;

    Ref<CraftableTileBase> m_TileTemplate;
    Ref<Transform> m_TileParent;
    Ref<Grid> m_Grid;
    Ref<ScrollView> m_ScrollView;
    Ref<Quillwort::Crafting::CraftingManager> m_CraftingManager;
    Ref<CraftingDisplayBase> m_CraftingDisplay;
    bool m_ShowIngredientsOnly = false;
    std::vector<Ref<CraftableTileBase>> m_Tiles;
};

}  // namespace grumm
