// The recipe book: a tile for each recipe the workshop knows.

#include "crafting/screens/CraftingSubPages.h"

#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingRecipe.h"
#include "crafting/tiles/RecipeTiles.h"
#include "kits/widgets/layout/Table.h"
#include "kits/widgets/scroll/ScrollView.h"

namespace grumm {
DESCRIBE(RecipeSubPage)
{
    FIELD(m_TileTemplate);
    FIELD(m_TileTemplatePromo);
    FIELD(m_ScrollView);
    FIELD(m_Table);
}

void RecipeSubPage::Show()
{
    Super::Show();
    // These tiles were built by RefreshDisplay, and a recipe may have been crafted or disabled
    // since, so both states are read again on each showing.
    for (const Ref<GrummRecipeTile>& tile : m_Tiles) {
        tile->RefreshTime();
        tile->RefreshHidden();
    }
    // RefreshHidden can switch a whole tile on or off, so the table is laid out only after the
    // loop has gone through them.
    m_Table->Reposition();
}

void RecipeSubPage::RefreshDisplay()
{
    ClearTiles();
    m_TileTemplate->GetObject().SetActive(false);
    if (m_TileTemplatePromo)
        m_TileTemplatePromo->GetObject().SetActive(false);
    for (const Ref<CraftingRecipe>& recipe : *GrummCraftingManager::Instance()->Recipes()) {
        const Ref<GrummCraftingRecipe> game = recipe.As<GrummCraftingRecipe>();
        // The promo look needs a game recipe that asks for it and a promo template on the page;
        // otherwise the ordinary template serves.
        const Ref<GrummRecipeTile>& kind =
            game && game->UsePromoTile && m_TileTemplatePromo ? m_TileTemplatePromo : m_TileTemplate;
        const Ref<GrummRecipeTile> tile = AddTile(kind);
        tile->Init(recipe);
        tile->GetObject().SetActive(true);
    }
    SettleTiles();
}

}  // namespace grumm
