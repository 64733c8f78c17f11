/*
 * Fills the strip with all ingredients a frame after activation and keeps it in step with the
 * inventory and the bench through Refresh. The scrolling grid needs care whenever tiles come or
 * go: its position is reset before the change and Init runs after it. Centring on a tile is
 * asynchronous, so the caller's callback waits in m_OnCenterCallback until the grid reports back.
 */
#include "crafting/GrummInventoryDisplay.h"

#include "base/scene/Generic.h"
#include "crafting/CraftingDisplayBase.h"
#include "crafting/GrummCraftable.h"
#include "crafting/GrummCraftingTable.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tiles/GrummCraftableTile.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "engine/render/Shader.h"
#include "store/shop/NeedMoreMineralsPopup.h"
#include "ui/widgets/lists/QWGridWrap.h"

namespace grumm {

DESCRIBE(GrummInventoryDisplay)
{
    FIELD(m_QWGrid);
}

void GrummInventoryDisplay::OnActivated()
{
    StartRoutine(Attach());
}

Routine GrummInventoryDisplay::Attach()
{
    // The page's crafting display and the manager are read only after this frame.
    co_yield Wait::Frame();
    if (const Ref<CraftingPage> page = CraftingPage::Instance())
        m_CraftingDisplay = page->CraftingDisplay();
    if (!m_CraftingManager)
        co_return;
    ShowCraftables(m_CraftingManager->AllIngredients());
    Rebuild();
    m_CraftingManager->AddOnInventoryModified({this, &GrummInventoryDisplay::Refresh});
    if (m_CraftingDisplay)
        m_CraftingDisplay->AddOnCraftingWindowUpdated({this, &GrummInventoryDisplay::Refresh});
    if (m_QWGrid)
        m_QWGrid->CenterOnChildCallback({this, &GrummInventoryDisplay::_OnCenterCallback}, {});
}

// The ring lines its tiles up in the order in which they lie, which wrapping has turned about: they are laid out in the
// list's order again, so that the strip opens on its first mineral, in the middle.
void GrummInventoryDisplay::Rebuild()
{
    if (!m_QWGrid)
        return;
    m_QWGrid->ResetPosition();
    if (m_TileParent) {
        Vec3 position = kZero;
        for (Transform& tile : m_TileParent->Children()) {
            // With an item size of 120 the tiles lie at 0, 120, 240 and so on.
            tile.SetLocalPosition(position);
            position.x += static_cast<float>(m_QWGrid->ItemSize());
        }
    }
    m_QWGrid->Init();
}

void GrummInventoryDisplay::ShowCraftables(const Craftables& craftables)
{
    Generic::DestroyChildren(m_TileParent);
    if (m_QWGrid)
        m_QWGrid->ResetPosition();
    Super::ShowCraftables(craftables);
    if (m_QWGrid)
        m_QWGrid->Init();
}

// Rebuilds only when the number of tiles changed; a mere change of quantity leaves the strip
// scrolled where the player had it.
void GrummInventoryDisplay::Refresh()
{
    const int before = m_TileParent ? m_TileParent->ChildCount() : 0;
    Super::Refresh();
    if (m_TileParent && m_TileParent->ChildCount() != before)
        Rebuild();
}

void GrummInventoryDisplay::ClearAll()
{
    Super::ClearAll();
}

void GrummInventoryDisplay::_OnTileClicked(const Ref<CraftableTileBase>& tile)
{
    const auto* stack = tile->Craftable();
    // Only a count of exactly 0 brings up the offer, and never during the tutorial.
    if (!stack || stack->Quantity != 0)
        return;
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    if (tutorial && !tutorial->TutorialComplete())
        return;
    const Ref<GrummCraftable> mineral = stack->Type.As<GrummCraftable>();
    const Ref<NeedMoreMineralsPopup> popup = NeedMoreMineralsPopup::Instance();
    if (!mineral || !popup)
        return;
    // Refresh is handed over so that the popup can have the strip show new quantities.
    popup->Initialise(mineral, {this, &GrummInventoryDisplay::Refresh});
    popup->ShowMenu();
}

Ref<GrummCraftableTile> GrummInventoryDisplay::GetTile(const Ref<Craftable>& craftable) const
{
    const int index = FindTileIndexForCraftable(craftable);
    return index < 0 ? nullptr : m_Tiles[index].As<GrummCraftableTile>();
}

void GrummInventoryDisplay::CenterOnCraftable(const Ref<Craftable>& craftable, const Callback<>& onCentred)
{
    const int index = FindTileIndexForCraftable(craftable);
    if (index < 0 || !m_QWGrid)
        return;
    const Ref<CraftableTileBase>& tile = m_Tiles[index];
    Log::Warning("Attempting to center grid on child: " + tile->GetObject().Name());
    // Stored before the grid is asked, in case it reports back at once. A second request replaces
    // a callback still waiting, which is then never called.
    m_OnCenterCallback = onCentred;
    m_QWGrid->CenterOnChild(tile->GetTransform());
}

void GrummInventoryDisplay::_OnCenterCallback()
{
    // Emptied before it is called, so it runs once, and a handler that centres on another tile can
    // store its own callback without losing it.
    std::exchange(m_OnCenterCallback, nullptr)();
}

}  // namespace grumm
