// The ingredient shop: a tile for each pack on sale, and the reveal of what a bought pack gave.

#include "crafting/screens/CraftingSubPages.h"

#include "crafting/GrummCraftingManager.h"
#include "crafting/popups/MineralRevealPopup.h"
#include "crafting/tiles/RecipeTiles.h"
#include "kits/widgets/layout/Table.h"
#include "kits/widgets/scroll/ScrollView.h"
#include "store/StoreManager.h"
#include "store/shop/ShopBase.h"

namespace grumm {
DESCRIBE(CraftingStoreSubPage)
{
    FIELD(m_TileTemplate);
    FIELD(m_ScrollView);
    FIELD(m_Table);
}

void CraftingStoreSubPage::RefreshDisplay()
{
    const StoreFrontPtr front = m_TileTemplate ? StoreManager::Instance()->GetStoreFront(kStoreFront) : nullptr;
    if (!front)
        return;
    ClearTiles();
    m_TileTemplate->GetObject().SetActive(false);
    for (const StoreItemPtr& item : front->Items) {
        if (!ShopBase::IsItemVisible(*item) || ShopBase::IsItemPurchased(*item))
            continue;
        const Ref<GrummCraftingStoreTile> tile = AddTile(m_TileTemplate);
        tile->Init(item, {this, &CraftingStoreSubPage::CraftingItemPurchased});
        tile->GetObject().SetActive(true);
    }
    SettleTiles();
}

void CraftingStoreSubPage::CraftingItemPurchased(const StoreItemPtr& item)
{
    // A pack that gave nothing has nothing to reveal; the tile emptied the list before buying.
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    if (manager.LastPurchasedIAPRewards.empty())
        return;
    const Ref<MineralRevealPopup> reveal = MineralRevealPopup::Instance();
    reveal->Initialise(*item, manager.LastPurchasedIAPRewards);
    reveal->ShowMenu();
}

}  // namespace grumm
