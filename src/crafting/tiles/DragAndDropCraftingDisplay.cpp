/*
 * Turns a tile let go over an ingredient slot into an added ingredient, with the dragged stack's
 * type and its full quantity; a negative slot index or an empty tile adds nothing.
 */
#include "crafting/tiles/DragAndDropCraftingDisplay.h"

#include "crafting/library/CraftableTileBase.h"

namespace grumm {

DESCRIBE(DragAndDropCraftingDisplay) {}

void DragAndDropCraftingDisplay::DropTile(const Ref<CraftableTileBase>& tile, const Ref<CraftableTileBase>& droppedOn)
{
    const int slot = GetIngredientTileIndex(droppedOn);
    const CraftableTileBase::CraftableInstance* stack = tile ? tile->Craftable() : nullptr;
    if (slot >= 0 && stack)
        AddIngredient(stack->Type, stack->Quantity, slot);
}

}  // namespace grumm
