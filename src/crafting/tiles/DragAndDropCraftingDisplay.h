#pragma once

#include "crafting/CraftingDisplayBase.h"

namespace grumm {

// A crafting window whose ingredient slots take tiles that are dropped on them.
class DragAndDropCraftingDisplay : public CraftingDisplayBase {
    TYPE(DragAndDropCraftingDisplay, CraftingDisplayBase);

public:
    // Adds what the dragged tile carries to the slot it was let go over; nothing when that is no ingredient slot.
    void DropTile(const Ref<CraftableTileBase>& tile, const Ref<CraftableTileBase>& droppedOn);
};

}  // namespace grumm
