/*
 * Describes the pickup's manager name and settings key as fields.
 */
#include "crafting/GrummCraftablePickup.h"

namespace grumm {

DESCRIBE(GrummCraftablePickup)
{
    FIELD(PickupManagerName);
    FIELD(PrefsKey);
}

}  // namespace grumm
