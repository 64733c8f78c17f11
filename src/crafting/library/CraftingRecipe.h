#pragma once

#include "crafting/library/Craftable.h"
#include "engine/core/OrderedMap.h"

namespace Quillwort::Crafting {

// Turns stacks of ingredients into stacks of rewards, at once or after a time. An offer makes it when each offered
// stack pairs off with an ingredient of its type: by position when the order is important, else smallest with smallest.
class CraftingRecipe : public Asset {
    TYPE(CraftingRecipe, Asset);

public:
    using StacksByType = OrderedMap<Ref<Craftable>, std::vector<const CraftableInstance*>>;

    static constexpr int kNoMatch = -1;

    // Logs what is wrong with the first bad ingredient.
    bool IsValid() const;

    // How many times over the offer makes the recipe, or kNoMatch. Nothing makes a recipe without ingredients. Throws a
    // ContentError where the answer would be less than once, or an ingredient has no quantity.
    int MatchesIngredients(std::span<const CraftableInstance> offered, bool checkQuantities = true) const;
    // 1 when enough of these types would make it, or else kNoMatch.
    int MatchesIngredients(std::span<const Ref<Craftable>> types) const;
    // Takes the ingredients out of the offer `multiple` times, or as often as it holds them.
    void SubtractIngredientsFromArray(std::span<CraftableInstance> offered, int multiple) const;

    // Types in the order of their first stack; each type's stacks smallest first. It points into `stacks`.
    static StacksByType GenerateSortedQuantityDictionary(std::span<const CraftableInstance> stacks);

    int GetIngredientCount(const Ref<Craftable>& craftable) const;
    bool ContainsIngredient(const Ref<Craftable>& craftable) const { return GetIngredientCount(craftable) > 0; }
    OrderedMap<Ref<Craftable>, int> TotalIngredientRequirements() const;

    // Shows all its stacks as discovered. This is not saved with the recipe.
    void Unhide();

    std::string Identifier;  // unique, and part of the save: never rename one
    std::vector<CraftableInstance> Ingredients;
    std::vector<CraftableInstance> Rewards;
    bool OrderImportant = false;
    int CraftingTimeSeconds = 0;  // without any, the craft completes at once

private:
    struct Pair {
        size_t offered;  // its place in the offer
        const CraftableInstance* needed;
    };

    // Each is empty unless every stack finds its partner.
    std::vector<Pair> PairOff(std::span<const CraftableInstance> offered) const;
    std::vector<Pair> PairByPosition(std::span<const CraftableInstance> offered) const;
    std::vector<Pair> PairBySize(std::span<const CraftableInstance> offered) const;
    void RequireQuantity(const CraftableInstance& ingredient) const;
};

}  // namespace Quillwort::Crafting
