/*
 * Searches the recipes one after another in book order, by name, by an offer or by ingredient
 * types. There is no index to keep up to date, so a search that finds nothing walks the whole
 * list.
 */
#include "crafting/library/RecipeBook.h"

#include "engine/math/Random.h"

namespace Quillwort::Crafting {

DESCRIBE(RecipeBook)
{
    FIELD(m_Recipes);
}

std::optional<RecipeBook::RecipeLookupResult> RecipeBook::FindRecipeByName(std::string_view name) const
{
    // An empty name finds nothing, even if a recipe has no identifier.
    if (name.empty())
        return std::nullopt;
    for (const Ref<CraftingRecipe>& recipe : m_Recipes) {
        if (recipe->Identifier == name)
            return RecipeLookupResult{recipe};
    }
    return std::nullopt;
}

std::optional<RecipeBook::RecipeLookupResult>
RecipeBook::FindRecipeMatch(std::span<const CraftableInstance> offered) const
{
    for (const Ref<CraftingRecipe>& recipe : m_Recipes) {
        // A no-match is -1, so only a real multiple such as 2 ends the search.
        if (const int multiple = recipe->MatchesIngredients(offered); multiple > 0)
            return RecipeLookupResult{recipe, multiple};
    }
    return std::nullopt;
}

std::vector<Ref<CraftingRecipe>> RecipeBook::FindAllWithIngredients(std::span<const CraftableInstance> stacks) const
{
    std::vector<Ref<CraftingRecipe>> found;
    for (const Ref<CraftingRecipe>& recipe : m_Recipes) {
        const auto isUsed = [&](const CraftableInstance& stack) { return recipe->ContainsIngredient(stack.Type); };
        // With no stacks this holds for every recipe, and the whole book is returned.
        if (std::ranges::all_of(stacks, isUsed))
            found.push_back(recipe);
    }
    return found;
}

Ref<CraftingRecipe> RecipeBook::GetRandomRecipe() const
{
    return m_Recipes.empty() ? nullptr : Item(Random::Range(0, Count()));
}

}  // namespace Quillwort::Crafting
