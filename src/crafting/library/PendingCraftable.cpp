/*
 * Turns pending crafts and their offered stacks into saved JSON records and back, with the
 * described fields serving both directions.
 */
#include "crafting/library/PendingCraftable.h"

#include "base/json/SavedRecord.h"

namespace Quillwort::Crafting {

using engine::Json;
using grumm::DamagedElements;

DESCRIBE(PendingCraftableInstance)
{
    FIELD(CraftableName);
    FIELD(Quantity);
}

DESCRIBE(PendingCraftable)
{
    FIELD(RecipeName);
    FIELD(Ingredients);
    FIELD(CompletesTimeStamp);
}

std::optional<PendingCraftableInstance> PendingCraftableInstance::Deserialize(const Json& saved)
{
    PendingCraftableInstance stack;
    // The default of 0 must not stand in for a missing quantity.
    if (!saved.Contains("Quantity") || !grumm::LoadRecord(stack, saved))
        return std::nullopt;
    return stack;
}

Json PendingCraftableInstance::Serialize() const
{
    return grumm::SaveRecord(*this);
}

std::optional<PendingCraftable> PendingCraftable::Deserialize(const Json& saved)
{
    PendingCraftable craft;
    // A missing time is refused, as the default of 0 would read as a skipped wait and so as a
    // finished craft.
    if (!saved.Contains("CompletesTimeStamp") || !grumm::LoadRecord(craft, saved, {}, DamagedElements::LeaveOut))
        return std::nullopt;
    return craft;
}

// A craft without its list is saved with an empty one.
Json PendingCraftable::Serialize() const
{
    // The empty list goes into a copy, so saving leaves this craft unchanged.
    PendingCraftable saved = *this;
    if (!saved.Ingredients)
        saved.Ingredients.emplace();
    return grumm::SaveRecord(saved);
}

}  // namespace Quillwort::Crafting
