#pragma once

#include "crafting/GrummCraftable.h"

namespace grumm {

// A power-up that is made at the bench and fired from the HUD at the start of a run.
class GrummCraftablePickup : public GrummCraftableReward {
    TYPE(GrummCraftablePickup, GrummCraftableReward);

public:
    // Moves the crafted quantity into the setting. During the crafting tutorial one is enough, so no more is given.
    void OnInventoryAdded(int quantity) override;

    std::string PickupManagerName;  // its row in the pick-up manager's table
    std::string PrefsKey;           // the cloud setting that counts how many the player holds
};

}  // namespace grumm
