/*
 * Describes the fields of craftables and their stacks, with quantities ranging from 1 to 999.
 */
#include "crafting/library/Craftable.h"

namespace Quillwort::Crafting {

DESCRIBE(Craftable)
{
    FIELD(Identifier);
}

DESCRIBE(CraftableInstance)
{
    FIELD(Type);
    FIELD(Quantity).Within(1, 999);
    FIELD(Hidden);
}

}  // namespace Quillwort::Crafting
