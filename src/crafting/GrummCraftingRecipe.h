#pragma once

#include "crafting/library/CraftingRecipe.h"

namespace grumm {

class GrummCraftableToken;

// A recipe of the game.
class GrummCraftingRecipe : public Quillwort::Crafting::CraftingRecipe {
    TYPE(GrummCraftingRecipe, Quillwort::Crafting::CraftingRecipe);

public:
    // Empty unless the first reward is a token.
    Ref<GrummCraftableToken> GetFirstCraftableTokenReward() const;
    // True once the outfit that its token leads to is owned: displays then ignore it, and lists hide it.
    bool IsDisabled() const;
    // For a token, how many more the outfit needs.
    virtual std::string GetDescriptionLocalised() const;

    bool UsePromoTile = false;  // recipe lists give it the promotional layout
};

}  // namespace grumm
