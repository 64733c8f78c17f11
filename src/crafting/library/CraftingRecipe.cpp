/*
 * Works out whether offered stacks make a recipe, how many times, and which stack pays for which
 * ingredient. PairOff assigns the stacks to the ingredients one to one, and an empty result means
 * no match. MatchesIngredients turns the pairs into a multiple, and SubtractIngredientsFromArray
 * charges the stacks along the same pairs, so checking and paying agree.
 */
#include "crafting/library/CraftingRecipe.h"

#include <limits>

namespace Quillwort::Crafting {

DESCRIBE(CraftingRecipe)
{
    FIELD(Identifier);
    FIELD(Ingredients);
    FIELD(Rewards);
    FIELD(OrderImportant);
    FIELD(CraftingTimeSeconds).Within(0, 7 * 24 * 3600);
}

bool CraftingRecipe::IsValid() const
{
    // Stops at the first bad ingredient and doesn't look at rewards. A recipe without ingredients
    // passes, though it never matches, because its pairs are always empty.
    for (size_t i = 0; i < Ingredients.size(); ++i) {
        const CraftableInstance& stack = Ingredients[i];
        if (!stack.Type) {
            Log::Error(Format("Recipe '{0}' contains null ingredient type at index: {1}", Identifier, i), this);
            return false;
        }
        if (stack.Quantity <= 0) {
            Log::Error(Format("Recipe '{0}' contains ingredient with non positive quantity: {1}", Identifier,
                              stack.Type->Identifier),
                       this);
            return false;
        }
    }
    return true;
}

int CraftingRecipe::MatchesIngredients(std::span<const CraftableInstance> offered, bool checkQuantities) const
{
    const std::vector<Pair> pairs = PairOff(offered);
    if (pairs.empty())
        return kNoMatch;

    int multiple = std::numeric_limits<int>::max();
    for (const Pair& pair : pairs) {
        // Guards the division below against a quantity of zero.
        RequireQuantity(*pair.needed);
        const int quantity = offered[pair.offered].Quantity;
        if (quantity < pair.needed->Quantity && (checkQuantities || !OrderImportant))
            return kNoMatch;
        // The scarcest ingredient decides. With 2 and 3 needed, and 7 and 6 offered, 7 / 2 = 3 and
        // 6 / 3 = 2, so the recipe can be made twice.
        multiple = std::min(multiple, quantity / pair.needed->Quantity);
    }
    if (multiple <= 0)
        throw ContentError(
            "Error: Recipe marked as matching but minimum multiple calculated at <= 0, this should never be < 1");
    return multiple;
}

int CraftingRecipe::MatchesIngredients(std::span<const Ref<Craftable>> types) const
{
    std::vector<CraftableInstance> offered;
    for (const Ref<Craftable>& type : types)
        offered.push_back({type});
    return PairOff(offered).empty() ? kNoMatch : 1;
}

void CraftingRecipe::SubtractIngredientsFromArray(std::span<CraftableInstance> offered, int multiple) const
{
    const int most = MatchesIngredients(offered);
    if (most == kNoMatch) {
        Log::Error("SubtractIngredientsFromArray called with CraftableInstance[] that does not match the Ingredients "
                   "for this recipe.",
                   this);
        return;
    }
    if (multiple > most)
        Log::Error("Multiple is greater than max multiple allowed. It has been capped", this);
    for (const Pair& pair : PairOff(offered))
        offered[pair.offered].Quantity -= std::min(multiple, most) * pair.needed->Quantity;
}

CraftingRecipe::StacksByType CraftingRecipe::GenerateSortedQuantityDictionary(std::span<const CraftableInstance> stacks)
{
    StacksByType groups;
    // The groups point into the caller's stacks, so those must outlive the result and stay where
    // they are.
    for (const CraftableInstance& stack : stacks)
        groups[stack.Type].push_back(&stack);
    for (auto& [type, group] : groups)
        std::ranges::stable_sort(group, {}, &CraftableInstance::Quantity);
    return groups;
}

int CraftingRecipe::GetIngredientCount(const Ref<Craftable>& craftable) const
{
    int count = 0;
    for (const CraftableInstance& stack : Ingredients) {
        // The same craftable may fill several slots: stacks of 2 and 3 count as 5.
        if (stack.Type == craftable)
            count += stack.Quantity;
    }
    return count;
}

OrderedMap<Ref<Craftable>, int> CraftingRecipe::TotalIngredientRequirements() const
{
    OrderedMap<Ref<Craftable>, int> totals;
    for (const CraftableInstance& stack : Ingredients)
        totals[stack.Type] += stack.Quantity;
    return totals;
}

void CraftingRecipe::Unhide()
{
    for (CraftableInstance& stack : Ingredients)
        stack.Hidden = false;
    for (CraftableInstance& stack : Rewards)
        stack.Hidden = false;
}

std::vector<CraftingRecipe::Pair> CraftingRecipe::PairOff(std::span<const CraftableInstance> offered) const
{
    // The number of stacks has to be exact; a surplus stack prevents the match instead of being
    // ignored.
    if (offered.size() != Ingredients.size())
        return {};
    return OrderImportant ? PairByPosition(offered) : PairBySize(offered);
}

std::vector<CraftingRecipe::Pair> CraftingRecipe::PairByPosition(std::span<const CraftableInstance> offered) const
{
    std::vector<Pair> pairs;
    for (size_t i = 0; i < offered.size(); ++i) {
        if (offered[i].Type != Ingredients[i].Type)
            return {};
        pairs.push_back({i, &Ingredients[i]});
    }
    return pairs;
}

// Pairs the smallest stack of each type with the smallest need, and so on upwards, so that the
// order of the offer doesn't matter. For needs of 5 and 1 wood and an offer of 2 and 6, the 2 pays
// the 1 and the 6 pays the 5, where pairing by position would set 2 against 5.
std::vector<CraftingRecipe::Pair> CraftingRecipe::PairBySize(std::span<const CraftableInstance> offered) const
{
    const StacksByType offeredByType = GenerateSortedQuantityDictionary(offered);
    std::vector<Pair> pairs;
    for (const auto& [type, needed] : GenerateSortedQuantityDictionary(Ingredients)) {
        const auto* stacks = offeredByType.Find(type);
        // The totals are already known to be equal, so equal counts for each needed type also rule
        // out an offered type that the recipe doesn't use.
        if (!stacks || stacks->size() != needed.size())
            return {};
        // The distance from the start of the span turns the sorted pointer back into the stack's
        // place in the offer, which is what callers index with.
        for (size_t i = 0; i < needed.size(); ++i)
            pairs.push_back({static_cast<size_t>((*stacks)[i] - offered.data()), needed[i]});
    }
    return pairs;
}

void CraftingRecipe::RequireQuantity(const CraftableInstance& ingredient) const
{
    if (ingredient.Quantity <= 0)
        throw ContentError(Format("Did not expect recipe: {0} to have quantity:{1} for ingredient: {2}", Identifier,
                                  ingredient.Quantity, ingredient.Type->Identifier));
}

}  // namespace Quillwort::Crafting
