/*
 * Keeps the list of pending crafts and its JSON copy in the store in step: queueing, completing
 * and removing each write the whole array again. A craft carries an absolute completion time in
 * milliseconds, so it goes on ripening while the game is closed. Collecting and cancelling both
 * ask RecipeOwedFor which recipe to settle and then remove the craft.
 */
#include "crafting/library/CraftingManager.h"

namespace Quillwort::Crafting {

void CraftingManager::ReloadPendingCraftables()
{
    // Read before the list is cleared, so a call without a store throws and leaves the list as it
    // was. Text that is no JSON array leaves the list empty.
    const std::optional<Json> saved = Json::Parse(Store().Get(kPendingCraftables));
    m_PendingCraftables.clear();
    if (!saved || !saved->IsArray())
        return;
    for (const Json& element : saved->AsArray()) {
        if (auto craft = PendingCraftable::Deserialize(element))
            m_PendingCraftables.push_back(std::make_shared<PendingCraftable>(std::move(*craft)));
    }
    SortPendingCraftables();
    Log::Info(Format("{0} PendingCraftables loaded into list.", m_PendingCraftables.size()));
}

void CraftingManager::SavePendingCraftables() const
{
    Json saved = Json::Array();
    for (const PendingPtr& craft : m_PendingCraftables)
        saved.Append(craft->Serialize());
    Store().Set(kPendingCraftables, saved.Dump());
}

void CraftingManager::SortPendingCraftables()
{
    // Stable, so crafts that complete at the same moment keep their order.
    std::ranges::stable_sort(m_PendingCraftables, {}, &PendingCraftable::CompletesTimeStamp);
}

void CraftingManager::QueuePendingCraftable(const CraftingRecipe& recipe, std::span<const CraftableInstance> offered)
{
    std::vector<PendingCraftableInstance> stacks;
    for (const CraftableInstance& stack : offered)
        stacks.push_back({stack.Type->Identifier, stack.Quantity});
    // Recipes count in seconds, the clock in milliseconds: 90 seconds from 1,000,000 end at
    // 1,090,000.
    const int64_t completes = Now() + int64_t{recipe.CraftingTimeSeconds} * 1000;

    m_PendingCraftables.push_back(
        std::make_shared<PendingCraftable>(PendingCraftable{recipe.Identifier, std::move(stacks), completes}));
    SortPendingCraftables();
    SavePendingCraftables();
    Log::Info(Format("Added pending craftable with completion timestamp of {0}, total pending craftables now {1}",
                     completes, m_PendingCraftables.size()));
}

int64_t CraftingManager::Now() const
{
    if (!m_EpochDelegate)
        throw std::logic_error("EpochDelegate must be provided via the Init function before time related methods can "
                               "be called on the CraftingManager.");
    return m_EpochDelegate();
}

TimeSpan CraftingManager::GetPendingTimeRemaining(const PendingCraftable& craft) const
{
    return TimeSpan::FromMilliseconds(static_cast<double>(craft.CompletesTimeStamp) - static_cast<double>(Now()));
}

void CraftingManager::CompletePendingTime(PendingPtr craft)
{
    // Zero lies behind the clock, which makes the craft due. The next queueing or reload sorts it
    // to the front.
    craft->CompletesTimeStamp = 0;
    SavePendingCraftables();
}

void CraftingManager::CollectPendingCraftables()
{
    const int64_t now = Now();
    const std::vector<PendingPtr> crafts = m_PendingCraftables;  // collecting edits the list
    for (const PendingPtr& craft : crafts) {
        // The loop can't stop at the first craft that is still running, because a completed one
        // may stand behind it.
        if (craft->CompletesTimeStamp <= now)
            CollectPendingCraftable(craft);
    }
}

void CraftingManager::CollectPendingCraftable(PendingPtr craft)
{
    // The recipe must be looked up before the removal, since a craft outside the list is owed
    // nothing. If the book no longer has the recipe, the craft is dropped without rewards.
    if (const Ref<CraftingRecipe> recipe = RecipeOwedFor(craft))
        GiveRecipeRewards(*recipe);
    RemovePendingCraftable(craft);
}

void CraftingManager::CancelPendingCraftable(PendingPtr craft)
{
    Log::Warning("Warning cancelation of pending craftable will result in refund of ingredients, and will not give "
                 "reward items.");
    if (const Ref<CraftingRecipe> recipe = RecipeOwedFor(craft))
        AddToInventory(recipe->Ingredients);
    RemovePendingCraftable(craft);
}

Ref<CraftingRecipe> CraftingManager::RecipeOwedFor(const PendingPtr& craft) const
{
    // Compares pointers, not contents: a craft obtained before a reload no longer counts as
    // listed.
    if (std::ranges::find(m_PendingCraftables, craft) == m_PendingCraftables.end())
        return {};
    const auto found = m_RecipeBook->FindRecipeByName(craft->RecipeName);
    return found ? found->Recipe : nullptr;
}

void CraftingManager::RemovePendingCraftable(const PendingPtr& craft)
{
    // The callers hold the pointer by value, so the craft outlives its erasure here.
    std::erase(m_PendingCraftables, craft);
    SavePendingCraftables();
}

}  // namespace Quillwort::Crafting
