/*
 * Moves crafted rewards out of the crafting inventory into the counters where the game keeps them.
 * GrummCraftingManager calls OnInventoryAdded after a reward enters the inventory; each override
 * credits its own counter, then removes the same quantity from the inventory.
 */
#include "crafting/GrummCraftable.h"

#include "crafting/GrummCraftablePickup.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "debugconsole/Starwick.h"
#include "metagame/tokens/TokenMgr.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "ui/screens/UI.h"

namespace grumm {

DESCRIBE(GrummCraftable)
{
    FIELD(AlternateSprite);
    FIELD(ItemRarity);
}

DESCRIBE(GrummCraftableReward) {}

DESCRIBE(GrummCraftableToken)
{
    FIELD(TokenType);
}

DESCRIBE(GrummCraftablePickup)
{
    FIELD(PickupManagerName);
    FIELD(PrefsKey);
}

namespace {

bool CraftingTutorialComplete()
{
    // Without a tutorial in the scene there is nothing to wait for.
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    return !tutorial || tutorial->TutorialComplete();
}

}  // namespace

void GrummCraftablePickup::OnInventoryAdded(int quantity)
{
    Starwick::Log(
        Format("[CraftedPowerupController] Adding crafted item to inventory {0} Quantity: {1}", Name(), quantity));
    User& user = *User::Instance();
    // The tutorial holds back the increment just when the player already has one. With a count of
    // 0 the whole quantity is added even then.
    if (CraftingTutorialComplete() || user.Get(keys::kBoosts.ByKey(PrefsKey)) <= 0)
        user.Increment(keys::kBoosts.ByKey(PrefsKey), quantity);
    else
        Starwick::Log("Skipping awarding of " + Identifier +
                      " as we're in the tutorial and they already have one and that is enough to get through tutorial");
    // Runs on both branches, so a skipped award does not stay behind in the crafting inventory.
    GrummCraftingManager::Instance()->RemoveCraftableInventory(this, quantity);
    UI::Instance()->UpdateValues();
}

void GrummCraftableToken::OnInventoryAdded(int quantity)
{
    if (TokenType)
        TokenMgr::Instance()->IncrementTokens(*TokenType, quantity);
    else
        Log::Error("Crafted token without a token type: " + Identifier, this);
    // Removed even when the token type is missing and nothing was credited.
    GrummCraftingManager::Instance()->RemoveCraftableInventory(this, quantity);
}

}  // namespace grumm
