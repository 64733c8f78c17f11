/*
 * Fills, empties and lays out the tile tables of the workshop's list pages, with an empty m_Tiles
 * deciding both whether a shown page is filled and whether its grid slides in.
 */
#include "crafting/screens/CraftingSubPages.h"

#include "base/scene/Generic.h"
#include "crafting/tiles/RecipeTiles.h"
#include "kits/widgets/layout/Table.h"
#include "kits/widgets/scroll/ScrollView.h"
#include "ui/widgets/lists/QWGrid.h"

namespace grumm {

template <class Tile>
void CraftingListPage<Tile>::Show()
{
    CraftingSubPageBase::Show();
    // Read before the fill, because the tiles it adds would make the first showing look like a
    // later one.
    const bool isFirstFill = m_Tiles.empty();
    if (isFirstFill)
        RefreshDisplay();
    // Shown again, the list stands still.
    if (const Ref<QWGrid> grid = m_Table->GetObject().template GetComponent<QWGrid>())
        grid->SetSlideInOnInit(isFirstFill);
}

template <class Tile>
void CraftingListPage<Tile>::ClearTiles()
{
    Generic::DestroyChildren(m_Table);
    m_Tiles.clear();
}

template <class Tile>
Ref<Tile> CraftingListPage<Tile>::AddTile(const Ref<Tile>& kind)
{
    const Ref<Tile> tile = Instantiate(kind, m_Table->GetTransform());
    Generic::ForceLayer(tile, m_Table->GetObject().Layer());
    m_Tiles.push_back(tile);
    return tile;
}

template <class Tile>
void CraftingListPage<Tile>::SettleTiles()
{
    m_Table->Reposition();
    if (m_ScrollView)
        m_ScrollView->ResetPosition();
}

// The template bodies are in this .cpp, so a tile type used elsewhere needs its instantiation here
// to link.
template class CraftingListPage<GrummRecipeTile>;
template class CraftingListPage<GrummCraftingStoreTile>;

}  // namespace grumm
