#pragma once

#include "TessNet/wire/Pellow/StoreItems.h"
#include "crafting/GrummCraftable.h"
#include "crafting/library/CraftingManager.h"
#include "store/StoreManagerBase.h"

namespace engine {
class Texture;
}

namespace grumm {

class GrummCraftingRecipe;
class GrummNotificationCollection;

namespace CraftingPacks = TessNetClient::Pellow::StoreItems;

using Quillwort::Crafting::CraftableInstance;
using Quillwort::Crafting::CraftingRecipe;
using Quillwort::Crafting::PendingCraftable;

// The game's crafting manager: it keeps the inventory and the crafts under way in the player's cloud settings, turns
// crafted rewards into the game's counters, names and times things for the screens, and fills the crafting packs that
// the store sells.
class GrummCraftingManager : public Quillwort::Crafting::CraftingManager {
    TYPE(GrummCraftingManager, Quillwort::Crafting::CraftingManager);

public:
    using PendingPtr = Quillwort::Crafting::CraftingManager::PendingPtr;
    using Stacks = std::vector<CraftableInstance>;
    // Makes the stacks that a bought item gives, into the list it is handed, which is empty.
    using GenerateRewardsDelegate = Callback<const StoreItem&, Stacks&>;
    using CraftingStartDelegate = Callback<const PendingPtr&>;

    // The one in the scene, found on first use.
    static Ref<GrummCraftingManager> Instance();

    // The earliest craft under way, or nothing.
    PendingPtr NextPending() const;
    // The coins that a failed craft is worth.
    int GoldOnCraftingFail() const;

    // Raised after each craft attempt that succeeded, with the craft it started (nothing for an instant one).
    void AddOnCraftingStart(const CraftingStartDelegate& handler);
    void RemoveOnCraftingStart(const CraftingStartDelegate& handler) { m_OnCraftingStart.Unsubscribe(handler); }

    // Analytics that the crafting tutorial holds back, unless forced.
    static void LogCraftingEventWithParameters(std::string_view name,
                                               const OrderedMap<std::string, std::string>& parameters,
                                               bool force = false);
    static void LogCraftingEvent(std::string_view name, bool force = false);

    // Reports how many hours were skipped.
    void CompletePendingTime(PendingPtr craft) override;

    // Only while a craft is pending. Nothing stands for the next one.
    TimeSpan GetRemainingTime(const PendingPtr& craft = nullptr) const;
    std::string GetRemainingString(bool singleUnit) const;
    std::string GetDurationStringToTimestamp(int64_t completesTimeStamp) const;
    // Single unit: "2 days", rounded up. Otherwise hours and minutes, or minutes and seconds; whole days are left out.
    static std::string GetDurationString(TimeSpan span, bool singleUnit);

    bool HasDiscoveredRecipe(const CraftingRecipe& recipe) const;
    // Shows its reward as known, for good.
    void MarkAsDiscovered(CraftingRecipe& recipe);
    static std::string GetDiscoveredPrefsKey(const CraftingRecipe& recipe);

    static std::string GetCraftableNameLocalised(const Quillwort::Crafting::Craftable& craftable, bool plural = false);
    static std::string GetCraftableNameLocalised(std::string_view identifier, bool plural = false);
    static std::string GetRecipeNameLocalised(const CraftingRecipe& recipe);
    static std::string GetRewardNameLocalised(const GrummCraftableReward& reward);
    static std::string GetRecipeDescriptionLocalised(const CraftingRecipe& recipe);

    // What a crafting pack holds, in words, for the store's tiles.
    std::string CalculateIngredientPackDescription(const CraftingPacks::CraftableSpecificRewardPackage& pack) const;
    std::string CalculateIngredientPackDescription(const CraftingPacks::CraftableRewardPackage& pack) const;
    static std::string GetIngredientsRarityString(int count, std::string_view rarity, bool shortForm);

    std::vector<Ref<GrummCraftable>> GetIngredientsOfType(GrummCraftable::Rarity rarity) const;
    Ref<GrummCraftingRecipe> GetRecipeFromPending() const;
    Ref<GrummCraftableReward> GetRewardFromPending() const;

    static std::string GetIngredientTexturePath(const Quillwort::Crafting::Craftable& craftable);
    // Either may be empty when the content lacks it; a model falls back to the one for missing craftables.
    static Ref<Texture> LoadIngredientTexture(const Quillwort::Crafting::Craftable& craftable);
    static Ref<SceneObject> LoadIngredientModel(const Quillwort::Crafting::Craftable& craftable);

    // The store's entry for a bought item that carries a crafting pack: fills it and gives it.
    void ProcessStoreItemPurchase(const StoreItem& item);
    // Only makes the stacks. A random pack is drawn anew each time.
    Stacks GenerateRewardsFromIAP(const StoreItem& item) const;
    void GiveRewardsFromIAP(std::span<const CraftableInstance> rewards);
    // The one on top fills the packs bought while it is there.
    void PushGenerateRewardDelegate(const GenerateRewardsDelegate& generator);
    GenerateRewardsDelegate PopGenerateRewardDelegate();

    // A notice for the end of every craft under way.
    void CreateLocalNotifications(GrummNotificationCollection& collection);

    // What the last pack that gave anything gave.
    Stacks LastPurchasedIAPRewards;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnCraftSuccess(CraftingRecipe& recipe, int multiple) override;

private:
    void DeclareCloudKeys() const;
    void RestoreDiscoveredRecipes();
    void OnIngredientAdded(const Ref<Quillwort::Crafting::Craftable>& craftable, int quantity);
    void OnCloudDataDownloaded();
    Stacks DrawPossibility(const CraftingPacks::CraftablePossibility& possibility) const;
    static void MergeInto(Stacks& into, const CraftableInstance& stack);

    int m_GoldOnCraftingFail = 0;
    Event<const PendingPtr&> m_OnCraftingStart;
    std::vector<GenerateRewardsDelegate> m_GenerateItemRewardStack;
};

}  // namespace grumm
