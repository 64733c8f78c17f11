#include "crafting/library/PendingCraftable.h"

namespace Quillwort::Crafting {

using engine::Json;

namespace {

std::string TextOf(const Json& value)
{
    return value.IsString() ? value.AsString() : std::string();
}

std::vector<PendingCraftableInstance> DeserializeStacks(const Json& saved)
{
    std::vector<PendingCraftableInstance> stacks;
    for (const Json& element : saved.AsArray()) {
        if (auto stack = PendingCraftableInstance::Deserialize(element))
            stacks.push_back(std::move(*stack));
    }
    return stacks;
}

}  // namespace

std::optional<PendingCraftableInstance> PendingCraftableInstance::Deserialize(const Json& saved)
{
    if (!saved.IsObject() || !saved["Quantity"].IsInteger())
        return std::nullopt;
    return PendingCraftableInstance{TextOf(saved["CraftableName"]), static_cast<int>(saved["Quantity"].AsInteger())};
}

Json PendingCraftableInstance::Serialize() const
{
    return Json::Object({{"CraftableName", CraftableName}, {"Quantity", Quantity}});
}

std::optional<PendingCraftable> PendingCraftable::Deserialize(const Json& saved)
{
    if (!saved.IsObject() || !saved["CompletesTimeStamp"].IsInteger())
        return std::nullopt;
    PendingCraftable craft{TextOf(saved["RecipeName"]), std::nullopt, saved["CompletesTimeStamp"].AsInteger()};
    if (const Json& stacks = saved["Ingredients"]; stacks.IsArray())
        craft.Ingredients = DeserializeStacks(stacks);
    else if (!stacks.IsNull())
        return std::nullopt;
    return craft;
}

Json PendingCraftable::Serialize() const
{
    Json stacks = Json::Array();
    if (Ingredients) {
        for (const PendingCraftableInstance& stack : *Ingredients)
            stacks.Append(stack.Serialize());
    }
    return Json::Object(
        {{"RecipeName", RecipeName}, {"Ingredients", std::move(stacks)}, {"CompletesTimeStamp", CompletesTimeStamp}});
}

}  // namespace Quillwort::Crafting
