#pragma once

#include "crafting/InventoryDisplayBase.h"

namespace grumm {

class GrummCraftableTile;
class QWGridWrap;

// The wrapping strip of minerals under the bench, from which they are dragged onto it. Tapping one of which none is
// left offers a pack that holds it.
class GrummInventoryDisplay : public InventoryDisplayBase {
    TYPE(GrummInventoryDisplay, InventoryDisplayBase);

public:
    void ShowCraftables(const Craftables& craftables) override;
    void Refresh() override;
    void ClearAll() override;

    // Empty unless the first tile of the craftable is a 2D tile.
    Ref<GrummCraftableTile> GetTile(const Ref<Craftable>& craftable) const;
    // Scrolls its tile to the middle, and then calls back once. Without a tile nothing happens, and nothing is called.
    void CenterOnCraftable(const Ref<Craftable>& craftable, const Callback<>& onCentred);

protected:
    void OnFirstFrame() override {}
    void OnActivated() override;
    void _OnTileClicked(const Ref<CraftableTileBase>& tile) override;

private:
    Routine Attach();
    void Rebuild();
    void _OnCenterCallback();

    Ref<QWGridWrap> m_QWGrid;
    Callback<> m_OnCenterCallback;
};

}  // namespace grumm
