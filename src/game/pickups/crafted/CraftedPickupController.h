#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

class GrummCraftablePickup;

// Keeps the stock of crafted power-ups, one cloud setting for each, and fires them in a run.
class CraftedPickupController : public SingletonComponent<CraftedPickupController> {
    TYPE(CraftedPickupController, SingletonComponent<CraftedPickupController>);

public:
    int GetPickupQuantity(const GrummCraftablePickup& powerUp) const;
    // With none left it logs an error.
    void ConsumePickup(const GrummCraftablePickup& powerUp);
    // As if the hero had collected it.
    void ActivatePickup(const GrummCraftablePickup& powerUp);

private:
    void OnFirstFrame() override;

    std::vector<Ref<GrummCraftablePickup>> m_Powerups;
};

}  // namespace grumm
