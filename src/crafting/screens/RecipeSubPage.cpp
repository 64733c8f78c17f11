// The recipe book: a tile for each recipe the workshop knows.

#include "crafting/screens/CraftingSubPages.h"

#include "base/scene/Generic.h"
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
    CraftingSubPageBase::Show();
    const bool isFirstFill = m_Tiles.empty();
    if (isFirstFill)
        RefreshDisplay();
    SetSlideIn(*m_Table, isFirstFill);
    for (const Ref<GrummRecipeTile>& tile : m_Tiles) {
        tile->RefreshTime();
        tile->RefreshHidden();
    }
    m_Table->Reposition();
}

void RecipeSubPage::RefreshDisplay()
{
    Generic::DestroyChildren(m_Table);
    m_Tiles.clear();
    m_TileTemplate->GetObject().SetActive(false);
    if (m_TileTemplatePromo)
        m_TileTemplatePromo->GetObject().SetActive(false);
    const int layer = m_Table->GetObject().Layer();
    for (const Ref<CraftingRecipe>& recipe : *GrummCraftingManager::Instance()->Recipes()) {
        const Ref<GrummCraftingRecipe> game = recipe.As<GrummCraftingRecipe>();
        const Ref<GrummRecipeTile>& kind =
            game && game->UsePromoTile && m_TileTemplatePromo ? m_TileTemplatePromo : m_TileTemplate;
        const Ref<GrummRecipeTile> tile = Instantiate(kind, m_Table->GetTransform());
        Generic::ForceLayer(tile, layer);
        tile->Init(recipe);
        tile->GetObject().SetActive(true);
        m_Tiles.push_back(tile);
    }
    m_Table->Reposition();
    if (m_ScrollView)
        m_ScrollView->ResetPosition();
}

void RecipeSubPage::CraftingClosed()
{
    Generic::DestroyChildren(m_Table);
    m_Tiles.clear();
}

}  // namespace grumm
