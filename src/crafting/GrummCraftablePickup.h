#pragma once

#include "Prelude.h"

namespace grumm {

// A power-up that is made at the bench and fired from the HUD at the start of a run.
// TODO(crafting): derive from GrummCraftableReward, and move the crafted quantity into the setting
class GrummCraftablePickup : public Asset {
    TYPE(GrummCraftablePickup, Asset);

public:
    std::string PickupManagerName;  // its row in the pick-up manager's table
    std::string PrefsKey;           // the cloud setting that counts how many the player holds
};

}  // namespace grumm
