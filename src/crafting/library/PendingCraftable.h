#pragma once

#include "engine/core/Json.h"
#include "engine/core/Type.h"

namespace Quillwort::Crafting {

// A stack that was offered for a pending craft, as it is saved.
struct PendingCraftableInstance {
    RECORD(PendingCraftableInstance);
    // Nothing for a damaged record, or one without its quantity.
    static std::optional<PendingCraftableInstance> Deserialize(const engine::Json& saved);
    engine::Json Serialize() const;

    std::string CraftableName;
    int Quantity = 0;
};

// A timed craft whose rewards have not been collected yet.
struct PendingCraftable {
    RECORD(PendingCraftable);
    // Nothing for a damaged entry, or one without its completion time. A damaged record among its ingredients is only
    // left out.
    static std::optional<PendingCraftable> Deserialize(const engine::Json& saved);
    engine::Json Serialize() const;

    std::string RecipeName;
    std::optional<std::vector<PendingCraftableInstance>> Ingredients;  // as offered, which may be more than was taken
    int64_t CompletesTimeStamp = 0;  // milliseconds since 1970; 0 once the wait was skipped
};

}  // namespace Quillwort::Crafting
