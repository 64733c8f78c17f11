#pragma once

#include "crafting/library/CraftingRecipe.h"

namespace Quillwort::Crafting {

// All the recipes. Their order matters: of two that fit a look-up, the earlier wins.
class RecipeBook : public Asset {
    TYPE(RecipeBook, Asset);

public:
    struct RecipeLookupResult {
        Ref<CraftingRecipe> Recipe;
        int Quantity = 1;  // how many times over the offer makes it
    };

    RecipeBook() = default;
    explicit RecipeBook(std::vector<Ref<CraftingRecipe>> recipes) : m_Recipes(std::move(recipes)) {}

    int Count() const { return static_cast<int>(m_Recipes.size()); }
    const Ref<CraftingRecipe>& Item(int index) const { return m_Recipes.at(index); }
    auto begin() const { return m_Recipes.begin(); }
    auto end() const { return m_Recipes.end(); }

    virtual std::optional<RecipeLookupResult> FindRecipeByName(std::string_view name) const;
    virtual std::optional<RecipeLookupResult> FindRecipeMatch(std::span<const CraftableInstance> offered) const;
    // Those that use every one of these types, in whatever quantity.
    virtual std::vector<Ref<CraftingRecipe>> FindAllWithIngredients(std::span<const CraftableInstance> stacks) const;
    // Empty for an empty book.
    Ref<CraftingRecipe> GetRandomRecipe() const;

private:
    std::vector<Ref<CraftingRecipe>> m_Recipes;
};

}  // namespace Quillwort::Crafting
