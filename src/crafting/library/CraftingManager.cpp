/*
 * Sets up crafting in two steps: OnCreated checks and copies the recipe book and lists what it
 * names, then Init attaches the store and the clock and restores earlier progress. AttemptCraft
 * matches the offered stacks against the book, takes the ingredients for each repetition, and
 * either gives the rewards at once or queues a pending craft. Inventory counts are not cached:
 * reading goes to the store, and changes pass through ChangeCount, which also tells the listeners.
 */
#include "crafting/library/CraftingManager.h"

#include <limits>

namespace Quillwort::Crafting {

namespace {

Ref<Craftable> FindIn(const CraftingManager::Craftables& craftables, std::string_view identifier)
{
    const auto found = std::ranges::find(craftables, identifier, &Craftable::Identifier);
    return found == craftables.end() ? nullptr : *found;
}

template <class... Args>
void SubscribeOnce(Event<Args...>& event, const Callback<Args...>& handler)
{
    // Dropping the handler first leaves a single subscription, however often it is added.
    event.Unsubscribe(handler);
    event.Subscribe(handler);
}

}  // namespace

DESCRIBE(CraftingManager)
{
    FIELD(m_RecipeBook);
    FIELD(m_MaxConcurrentCrafts);
    FIELD(m_CapRestrictsImmediateCraft);
}

void CraftingManager::OnCreated()
{
    if (!m_RecipeBook)
        return;
    CheckForAmbiguousRecipes();
    // Unhide changes recipes while the game runs, so from here on the manager works with a copy of
    // the book. The lists below have to be drawn from that copy.
    m_RecipeBook = CopyAsset(*m_RecipeBook).As<RecipeBook>();
    ListCraftables();
    for (const Ref<CraftingRecipe>& recipe : *m_RecipeBook) {
        // An invalid recipe is only reported; it stays in the book.
        if (!recipe->IsValid())
            Log::Error("Invalid recipe detected: " + recipe->Identifier, this);
    }
}

void CraftingManager::CheckForAmbiguousRecipes() const
{
    const RecipeBook& book = *m_RecipeBook;
    for (int made = 0; made < book.Count(); ++made) {
        // The first recipe's own ingredients always make it, so they need no check.
        for (int offered = 1; offered < book.Count(); ++offered) {
            // Ingredients need not be equal to clash. If one recipe needs 2 wood and another 3
            // wood, the second one's ingredients make the first as well, since 3 / 2 = 1, and the
            // book is rejected.
            if (made != offered && book.Item(made)->MatchesIngredients(book.Item(offered)->Ingredients) > 0)
                throw ContentError(
                    Format("Duplicate Recipe: Detected ambiguous ingredient list between recipes {0} and {1}",
                           book.Item(made)->Identifier, book.Item(offered)->Identifier));
        }
    }
}

void CraftingManager::ListCraftables()
{
    for (const Ref<CraftingRecipe>& recipe : *m_RecipeBook) {
        ListNewTypes(recipe->Ingredients, m_AllIngredients);
        ListNewTypes(recipe->Rewards, m_AllRewards);
    }
}

void CraftingManager::ListNewTypes(const Stacks& stacks, Craftables& kind)
{
    for (const CraftableInstance& stack : stacks) {
        // A craftable goes into one kind only. If the first recipe rewards a plank and the second
        // consumes it, the plank is listed as a reward, and neither AllIngredients nor
        // FindIngredient will give it.
        if (stack.Type && std::ranges::find(m_AllCraftableTypes, stack.Type) == m_AllCraftableTypes.end()) {
            m_AllCraftableTypes.push_back(stack.Type);
            kind.push_back(stack.Type);
        }
    }
}

void CraftingManager::Init(std::shared_ptr<IPrefsAdaptor> lPrefsAdaptor, EpochSecondsDelegate lEpochDelegate)
{
    m_Prefs = std::move(lPrefsAdaptor);
    m_EpochDelegate = std::move(lEpochDelegate);
    // Both members are already assigned here, so after a failed Init RequireInit goes on throwing.
    if (!m_Prefs || !m_EpochDelegate)
        throw std::invalid_argument("lPrefsAdaptor and lEpochDelegate cannot be null.");

    ReloadPendingCraftables();
    if (!m_RecipeBook)
        return;
    for (const Ref<CraftingRecipe>& recipe : *m_RecipeBook) {
        // The hidden flags themselves are not in the store; they are derived again from the record
        // of crafted recipes.
        if (HasCraftedRecipe(*recipe))
            recipe->Unhide();
    }
}

void CraftingManager::RequireInit() const
{
    if (!m_Prefs || !m_EpochDelegate)
        throw std::logic_error("Must call Init with valid values before you can use the crafting system.");
}

IPrefsAdaptor& CraftingManager::Store() const
{
    RequireInit();
    return *m_Prefs;
}

Ref<Craftable> CraftingManager::FindCraftable(std::string_view identifier) const
{
    return FindIn(m_AllCraftableTypes, identifier);
}

Ref<Craftable> CraftingManager::FindIngredient(std::string_view identifier) const
{
    return FindIn(m_AllIngredients, identifier);
}

Ref<Craftable> CraftingManager::FindReward(std::string_view identifier) const
{
    return FindIn(m_AllRewards, identifier);
}

bool CraftingManager::AttemptCraft(std::span<const Ref<Craftable>> types)
{
    Stacks offered;
    for (const Ref<Craftable>& type : types)
        offered.push_back(GetCraftableInstanceFromInventory(type));
    return AttemptCraft(offered);
}

bool CraftingManager::AttemptCraft(std::span<CraftableInstance> offered)
{
    RequireInit();
    // The lowered quantities are written into the caller's own stacks, which keep them after the
    // call.
    for (CraftableInstance& stack : offered)
        stack.Quantity = std::min(stack.Quantity, GetCraftableInventoryCount(stack.Type));
    const auto match = m_RecipeBook->FindRecipeMatch(offered);
    if (!match || !match->Recipe)
        return false;

    CraftingRecipe& recipe = *match->Recipe;
    for (int made = 0; made < match->Quantity; ++made) {
        // Asked again for each repetition, because queueing fills the list. With a cap of 2, an
        // empty list and a timed recipe matched 3 times, two crafts are queued and the third ends
        // the attempt with false, without reaching OnCraftSuccess.
        if (!HasRoomFor(recipe))
            return false;
        // Each removal raises the inventory events, so handlers run while the ingredients are gone
        // and the craft is not yet in the list.
        TakeIngredientsFromInventory(recipe);
        if (recipe.CraftingTimeSeconds > 0)
            QueuePendingCraftable(recipe, offered);
        else
            GiveRecipeRewards(recipe);
    }
    OnCraftSuccess(recipe, match->Quantity);
    return true;
}

bool CraftingManager::HasRoomFor(const CraftingRecipe& recipe) const
{
    // Immediate crafts ignore the cap unless the flag is set. A craft that is due still takes up a
    // place until it is collected or cancelled.
    const bool isCapped = recipe.CraftingTimeSeconds > 0 || m_CapRestrictsImmediateCraft;
    return !isCapped || std::ssize(m_PendingCraftables) < m_MaxConcurrentCrafts;
}

void CraftingManager::OnCraftSuccess(CraftingRecipe& recipe, int)
{
    recipe.Unhide();
    // Unhide affects only the recipe in memory; this record lets Init unhide it again in a later
    // session.
    Store().Set(kRecipeCrafted(recipe.Identifier), true);
}

void CraftingManager::TakeIngredientsFromInventory(const CraftingRecipe& recipe)
{
    for (const CraftableInstance& stack : recipe.Ingredients)
        RemoveCraftableInventory(stack.Type, stack.Quantity);
}

void CraftingManager::GiveRecipeRewards(const CraftingRecipe& recipe)
{
    AddToInventory(recipe.Rewards);
}

void CraftingManager::AddToInventory(const Stacks& stacks)
{
    for (const CraftableInstance& stack : stacks)
        AddCraftableInventory(stack.Type, stack.Quantity);
}

bool CraftingManager::HasCraftedRecipe(const CraftingRecipe& recipe) const
{
    return Store().Get(kRecipeCrafted(recipe.Identifier));
}

bool CraftingManager::HasCraftedRecipe(std::string_view identifier) const
{
    const auto found = m_RecipeBook->FindRecipeByName(identifier);
    return found && HasCraftedRecipe(*found->Recipe);
}

std::string CraftingManager::GetCraftablePrefsKey(const Craftable& craftable)
{
    return std::string(kInventoryCount(craftable.Identifier).m_Key);
}

std::string CraftingManager::GetPreviouslyCraftedPrefsKey(const CraftingRecipe& recipe)
{
    return std::string(kRecipeCrafted(recipe.Identifier).m_Key);
}

CraftableInstance CraftingManager::GetCraftableInstanceFromInventory(const Ref<Craftable>& craftable) const
{
    return {craftable, GetCraftableInventoryCount(craftable)};
}

int CraftingManager::GetCraftableInventoryCount(const Ref<Craftable>& craftable) const
{
    return Store().Get(kInventoryCount(craftable->Identifier));
}

void CraftingManager::AddCraftableInventory(const Ref<Craftable>& craftable, int count)
{
    ChangeCount(craftable, count);
    m_OnInventoryAdded.Raise(craftable, count);
}

void CraftingManager::RemoveCraftableInventory(const Ref<Craftable>& craftable, int count)
{
    // Negated in 64 bits, where even the lowest int has a positive counterpart.
    ChangeCount(craftable, -int64_t{count});
    m_OnInventoryRemoved.Raise(craftable, count);
}

void CraftingManager::ChangeCount(const Ref<Craftable>& craftable, int64_t change)
{
    // The sum is made in 64 bits so that it can't overflow before it is clamped. Removing 5 from 3
    // gives -2 and stores 0; adding 1 to the highest int leaves it unchanged.
    const int64_t count =
        std::clamp<int64_t>(GetCraftableInventoryCount(craftable) + change, 0, std::numeric_limits<int>::max());
    Store().Set(kInventoryCount(craftable->Identifier), static_cast<int>(count));
    // Raised after the store is written, since handlers read the count back from there. The added
    // or removed event follows this one.
    m_OnInventoryModified.Raise();
}

void CraftingManager::AddOnInventoryModified(const Callback<>& handler)
{
    SubscribeOnce(m_OnInventoryModified, handler);
}

void CraftingManager::AddOnInventoryAdded(const InventoryModificationDelegate& handler)
{
    SubscribeOnce(m_OnInventoryAdded, handler);
}

void CraftingManager::AddOnInventoryRemoved(const InventoryModificationDelegate& handler)
{
    SubscribeOnce(m_OnInventoryRemoved, handler);
}

}  // namespace Quillwort::Crafting
