/*
 * Holds no counts itself: stock is read from and written to the User under kBoosts, keyed by each
 * power-up's PrefsKey. Consuming and activating are separate steps, and ActivatePickup neither
 * checks nor lowers the stock.
 */
#include "game/pickups/crafted/CraftedPickupController.h"

#include "crafting/GrummCraftablePickup.h"
#include "game/pickups/PickupManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"

namespace grumm {

DESCRIBE(CraftedPickupController)
{
    FIELD(m_Powerups);
}

void CraftedPickupController::OnFirstFrame()
{
    for (const Ref<GrummCraftablePickup>& powerUp : m_Powerups)
        User::Instance()->AddCloudKeyValidation(keys::kBoosts.ByKey(powerUp->PrefsKey));
}

int CraftedPickupController::GetPickupQuantity(const GrummCraftablePickup& powerUp) const
{
    return User::Instance()->Get(keys::kBoosts.ByKey(powerUp.PrefsKey));
}

void CraftedPickupController::ConsumePickup(const GrummCraftablePickup& powerUp)
{
    // Keeps the stock from falling below zero: 1 becomes 0, and at 0 nothing changes. The caller
    // gets no result, so it has to ask GetPickupQuantity first if it needs to know.
    if (GetPickupQuantity(powerUp) > 0)
        User::Instance()->Decrement(keys::kBoosts.ByKey(powerUp.PrefsKey));
    else
        Log::Error("CraftedPowerupController told to consume a pickup that we dont have enough of: " + powerUp.Name());
}

void CraftedPickupController::ActivatePickup(const GrummCraftablePickup& powerUp)
{
    PickupManager::Instance()->OnPickup(nullptr, powerUp.PickupManagerName, true);
}

}  // namespace grumm
