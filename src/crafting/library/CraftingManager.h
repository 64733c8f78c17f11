#pragma once

#include "base/prefs/IPrefsAdaptor.h"
#include "crafting/library/PendingCraftable.h"
#include "crafting/library/RecipeBook.h"
#include "engine/core/DateTime.h"

#include <functional>

namespace Quillwort::Crafting {

using grumm::IPrefsAdaptor;

// Owns the recipe book, the player's inventory and the crafts that are under way. Every change goes straight to the
// store that Init is given; before Init, whatever needs that store or the time throws std::logic_error.
class CraftingManager : public Component {
    TYPE(CraftingManager, Component);

public:
    // Milliseconds since 1970, whatever the name says.
    using EpochSecondsDelegate = std::function<int64_t()>;
    // Given the count that was asked for, also when the inventory held less.
    using InventoryModificationDelegate = Callback<const Ref<Craftable>&, int>;
    using PendingPtr = std::shared_ptr<PendingCraftable>;
    using Craftables = std::vector<Ref<Craftable>>;

    // What it keeps in its store, all of it travelling with the cloud document: how many of a craftable the player
    // holds, by the craftable's identifier; whether a recipe has been crafted, by the recipe's identifier; and the
    // crafts under way, as a JSON array.
    static constexpr engine::SettingFamily<int> kInventoryCount{"Crafting_", 0, engine::Kept::Cloud};
    static constexpr engine::SettingFamily<bool> kRecipeCrafted{"Crafting_RecipeCrafted_", false, engine::Kept::Cloud};
    static constexpr engine::Setting<std::string> kPendingCraftables{"Crafting_PendingCraftables", "",
                                                                     engine::Kept::Cloud};
    static constexpr std::string_view PREFS_PREFIX = kInventoryCount.m_Prefix;
    static constexpr std::string_view PENDING_KEY = kPendingCraftables.m_Key;

    // Loads the pending crafts, and unhides the recipes that have been crafted before.
    void Init(std::shared_ptr<IPrefsAdaptor> lPrefsAdaptor, EpochSecondsDelegate lEpochDelegate);
    const std::shared_ptr<IPrefsAdaptor>& PrefsAdaptor() const { return m_Prefs; }

    // What the book names. A craftable counts as an ingredient or as a reward, by where the book first names it.
    const Ref<RecipeBook>& Recipes() const { return m_RecipeBook; }
    const Craftables& AllCraftables() const { return m_AllCraftableTypes; }
    const Craftables& AllIngredients() const { return m_AllIngredients; }
    const Craftables& AllRewards() const { return m_AllRewards; }
    Ref<Craftable> FindCraftable(std::string_view identifier) const;
    Ref<Craftable> FindIngredient(std::string_view identifier) const;
    Ref<Craftable> FindReward(std::string_view identifier) const;

    // Offers all that the player holds of each type.
    virtual bool AttemptCraft(std::span<const Ref<Craftable>> types);
    // Lowers the stacks to what the player holds, and crafts their recipe as many times as they make it. False when
    // they make none, or when the cap is met on the way: what was crafted until then stays crafted.
    virtual bool AttemptCraft(std::span<CraftableInstance> offered);
    void TakeIngredientsFromInventory(const CraftingRecipe& recipe);
    void GiveRecipeRewards(const CraftingRecipe& recipe);
    bool HasCraftedRecipe(const CraftingRecipe& recipe) const;
    bool HasCraftedRecipe(std::string_view identifier) const;

    static std::string GetCraftablePrefsKey(const Craftable& craftable);
    static std::string GetPreviouslyCraftedPrefsKey(const CraftingRecipe& recipe);

    // The inventory. No count falls below 0.
    virtual CraftableInstance GetCraftableInstanceFromInventory(const Ref<Craftable>& craftable) const;
    virtual int GetCraftableInventoryCount(const Ref<Craftable>& craftable) const;
    virtual void AddCraftableInventory(const Ref<Craftable>& craftable, int count);
    virtual void RemoveCraftableInventory(const Ref<Craftable>& craftable, int count);

    // A handler that is added twice is still called once.
    void AddOnInventoryModified(const Callback<>& handler);
    void RemoveOnInventoryModified(const Callback<>& handler) { m_OnInventoryModified.Unsubscribe(handler); }
    void AddOnInventoryAdded(const InventoryModificationDelegate& handler);
    void RemoveOnInventoryAdded(const InventoryModificationDelegate& handler)
    {
        m_OnInventoryAdded.Unsubscribe(handler);
    }
    void AddOnInventoryRemoved(const InventoryModificationDelegate& handler);
    void RemoveOnInventoryRemoved(const InventoryModificationDelegate& handler)
    {
        m_OnInventoryRemoved.Unsubscribe(handler);
    }

    // The crafts under way, the earliest first. Reloading replaces them all, and skips those that are damaged.
    const std::vector<PendingPtr>& PendingCraftables() const { return m_PendingCraftables; }
    void ReloadPendingCraftables();
    // Negative once it is overdue.
    TimeSpan GetPendingTimeRemaining(const PendingCraftable& craft) const;
    // Makes it due at once. It keeps its place in the list.
    virtual void CompletePendingTime(PendingPtr craft);
    // Collects those that are due.
    virtual void CollectPendingCraftables();
    // These end a craft, due or not: for its rewards, or for its recipe's ingredients. One that is no longer in the
    // list gives nothing.
    virtual void CollectPendingCraftable(PendingPtr craft);
    void CancelPendingCraftable(PendingPtr craft);

protected:
    // Throws a ContentError when one recipe's ingredients would make another.
    void OnCreated() override;
    // Once for each attempt that made all its crafts.
    virtual void OnCraftSuccess(CraftingRecipe& recipe, int multiple);

    Ref<RecipeBook> m_RecipeBook;
    int m_MaxConcurrentCrafts = 0;
    bool m_CapRestrictsImmediateCraft = false;

private:
    using Stacks = std::vector<CraftableInstance>;

    void CheckForAmbiguousRecipes() const;
    void ListCraftables();
    void ListNewTypes(const Stacks& stacks, Craftables& kind);

    void RequireInit() const;
    IPrefsAdaptor& Store() const;
    int64_t Now() const;
    void ChangeCount(const Ref<Craftable>& craftable, int64_t change);
    void AddToInventory(const Stacks& stacks);

    bool HasRoomFor(const CraftingRecipe& recipe) const;
    void QueuePendingCraftable(const CraftingRecipe& recipe, std::span<const CraftableInstance> offered);
    // The recipe of a craft that is still in the list, if the book still has it.
    Ref<CraftingRecipe> RecipeOwedFor(const PendingPtr& craft) const;
    void RemovePendingCraftable(const PendingPtr& craft);
    void SortPendingCraftables();
    void SavePendingCraftables() const;

    Event<> m_OnInventoryModified;
    Event<const Ref<Craftable>&, int> m_OnInventoryAdded;
    Event<const Ref<Craftable>&, int> m_OnInventoryRemoved;
    std::shared_ptr<IPrefsAdaptor> m_Prefs;
    EpochSecondsDelegate m_EpochDelegate;
    std::vector<PendingPtr> m_PendingCraftables;
    Craftables m_AllCraftableTypes;
    Craftables m_AllIngredients;
    Craftables m_AllRewards;
};

}  // namespace Quillwort::Crafting
