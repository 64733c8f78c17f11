/*
 * Carries a mineral's tile from its list to a crafting slot. The general class gates the drag on
 * the stack's quantity and hands a release to the drop display when there is a tile under it. The
 * bench's class adds the tutorial's permission, turns a refused drag of an empty mineral into an
 * offer of more, and lets the bench or the tutorial's stage decide the drop. Interested code hears
 * of a started drag through one static event, shared by all the tiles.
 */
#include "crafting/tiles/DragAndDropCraftableTile.h"

#include "crafting/GrummCraftable.h"
#include "crafting/GrummCraftingTable.h"
#include "crafting/GrummInventoryDisplay.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tiles/DragAndDropCraftingDisplay.h"
#include "crafting/tiles/GrummCraftableTile.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "engine/scene/World.h"
#include "store/shop/NeedMoreMineralsPopup.h"

namespace grumm {
namespace {

// Where the tutorial's drop lands, wherever it is let go: the last slot of its three-ingredient recipe.
constexpr int kTutorialDropSlot = 2;
constexpr float kDraggedScale = 2;

// A missing tutorial counts as complete. A false answer therefore proves that the instance exists,
// and the release code relies on that when it asks the tutorial for its required type without a
// null check.
bool IsTutorialComplete()
{
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    return !tutorial || tutorial->TutorialComplete();
}

}  // namespace

DESCRIBE(DragAndDropCraftableTile)
{
    FIELD(m_AllowDragIfZero);
}

void DragAndDropCraftableTile::OnCreated()
{
    DragDropItem::OnCreated();
    // Inactive children are searched too, so a tile that is switched off at creation is still
    // found.
    m_Tile = GetComponentInChildren<CraftableTileBase>(Inactive::Include);
}

bool DragAndDropCraftableTile::IsDraggingEnabled() const
{
    // A tile that shows no craftable gives a null stack and can't be dragged, even with
    // m_AllowDragIfZero set. That flag only lifts the limit on quantity.
    const CraftableTileBase::CraftableInstance* stack = m_Tile ? m_Tile->Craftable() : nullptr;
    return stack && (stack->Quantity > 0 || m_AllowDragIfZero);
}

void DragAndDropCraftableTile::StartDragging()
{
    if (IsDraggingEnabled())
        DragDropItem::StartDragging();
}

void DragAndDropCraftableTile::OnDragDropStart()
{
    DragDropItem::OnDragDropStart();
    // The dragged tile stands for a single piece, so a stack of 7 shows 1 while it is under way.
    if (m_Tile)
        m_Tile->UpdateCount(1);
}

void DragAndDropCraftableTile::OnDragDropRelease(const Ref<SceneObject>& surface)
{
    DragDropItem::OnDragDropRelease(surface);
    const Ref<CraftableTileBase> target = surface ? surface->GetComponent<CraftableTileBase>() : nullptr;
    // The scene is searched for a display only when a tile was hit and there is one to drop; any
    // other release does no more than the kit's own.
    const Ref<DragAndDropCraftingDisplay> display =
        target && m_Tile ? World::FindComponent<DragAndDropCraftingDisplay>() : nullptr;
    if (display)
        display->DropTile(m_Tile, target);
}

DESCRIBE(GrummDragDropCraftableTile)
{
    FIELD(m_DragStartAudio);
}

void GrummDragDropCraftableTile::AddOnTileDragStarted(const TileDragCallback& handler)
{
    // Taking the handler off first keeps it in the list once at most, so a screen may register
    // again each time it opens.
    s_OnTileDragStarted->Unsubscribe(handler);
    s_OnTileDragStarted->Subscribe(handler);
}

void GrummDragDropCraftableTile::RemoveOnTileDragStarted(const TileDragCallback& handler)
{
    s_OnTileDragStarted->Unsubscribe(handler);
}

bool GrummDragDropCraftableTile::IsDraggingEnabled() const
{
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    // Both must agree: a tutorial stage can forbid a drag of a full stack, and its permission
    // doesn't make an empty stack draggable.
    return (!tutorial || tutorial->CanDrag()) && DragAndDropCraftableTile::IsDraggingEnabled();
}

// A drag that may not start offers more of a mineral that has run out.
void GrummDragDropCraftableTile::StartDragging()
{
    if (IsDraggingEnabled()) {
        DragAndDropCraftableTile::StartDragging();
        return;
    }
    // The kit asks on every drag gesture, so an empty mineral's drag is the player's ordinary way to the offer below:
    // it is worth a warning, not an error.
    Log::Warning("Did not expect drag callback - dragging should be disabled!", &GetObject());
    const CraftableTileBase::CraftableInstance* stack = Tile() ? Tile()->Craftable() : nullptr;
    // Only an empty stack goes on to the offer. With a quantity of 3 the drag was refused for
    // another reason, such as the tutorial, and more minerals would not help.
    if (!stack || stack->Quantity > 0 || m_AllowDragIfZero || !IsTutorialComplete())
        return;
    const Ref<NeedMoreMineralsPopup> popup = NeedMoreMineralsPopup::Instance();
    const Ref<GrummInventoryDisplay> strip = CraftingPage::Instance()->InventoryDisplay();
    if (!popup || !strip)
        return;
    // The popup is given the strip's Refresh as its callback, which is why a missing strip ends
    // the method above.
    popup->Initialise(stack->Type.As<GrummCraftable>(), {strip.Get(), &GrummInventoryDisplay::Refresh});
    popup->ShowMenu();
}

void GrummDragDropCraftableTile::OnDragDropStart()
{
    DragAndDropCraftableTile::OnDragDropStart();
    GetTransform().SetLocalScale(Vec3(kDraggedScale));
    if (Tile())
        Tile()->SetCountVisible(false);
    s_OnTileDragStarted->Raise(Tile().As<GrummCraftableTile>());
    if (m_DragStartAudio.m_Clip)
        m_DragStartAudio.PlayClip();
}

void GrummDragDropCraftableTile::OnDragDropRelease(const Ref<SceneObject>&)
{
    // The kit's release is called directly, past the parent class, and with no surface. The
    // parent's hand-over to a drop display thus never runs here, and the drop is decided once,
    // below.
    DragDropItem::OnDragDropRelease(nullptr);
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    if ((tutorial && !tutorial->CanDrag()) || !Tile())
        return;
    const Ref<GrummCraftingTable> bench = CraftingPage::Instance()->CraftingDisplay();
    if (!bench)
        return;
    if (IsTutorialComplete()) {
        // A drop that the bench turns down is answered by a bounce of the mineral's tile in the
        // strip.
        if (!bench->AttemptDrop(Tile()))
            BounceOriginal();
        return;
    }
    // Only the stage's mineral goes onto the bench: another would make no recipe, and the tutorial would wait for a
    // craft that never starts.
    const CraftableTileBase::CraftableInstance* stack = Tile()->Craftable();
    // The slot index counts from zero, so 2 is the third slot.
    if (stack && stack->Type == tutorial->GetCurrentRequiredType())
        bench->PlaceIngredient(Tile(), kTutorialDropSlot);
    BounceOriginal();
}

void GrummDragDropCraftableTile::BounceOriginal() const
{
    // The strip's tile is looked up by craftable type, since the tile held here may be the copy in
    // flight. Without a stack, a strip or a matching tile nothing happens.
    const CraftableTileBase::CraftableInstance* stack = Tile() ? Tile()->Craftable() : nullptr;
    const Ref<GrummInventoryDisplay> strip = CraftingPage::Instance()->InventoryDisplay();
    if (const Ref<GrummCraftableTile> original = stack && strip ? strip->GetTile(stack->Type) : nullptr)
        original->Bounce(true);
}

}  // namespace grumm
