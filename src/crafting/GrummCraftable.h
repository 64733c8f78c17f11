#pragma once

#include "crafting/library/Craftable.h"

namespace grumm {

class TokenType;

// A craftable of the game. Ingredients are the minerals found on the track; their rarity is what random store packs
// draw by.
class GrummCraftable : public Quillwort::Crafting::Craftable {
    TYPE(GrummCraftable, Quillwort::Crafting::Craftable);

public:
    // Store packs name a rarity by these names.
    ENUM(Rarity, Common, Uncommon, Rare, Epic, Legendary);

    std::string AlternateSprite;  // when set, tiles show this sprite in place of the picture
    Rarity ItemRarity = Rarity::Common;
};

// A crafted result that leaves the crafting inventory as soon as it enters it, for a counter of its own.
class GrummCraftableReward : public GrummCraftable {
    TYPE(GrummCraftableReward, GrummCraftable);

public:
    // Moves `quantity` that has just been added to the crafting inventory to where the game keeps it.
    virtual void OnInventoryAdded(int quantity) = 0;
};

// A crafted outfit token.
class GrummCraftableToken : public GrummCraftableReward {
    TYPE(GrummCraftableToken, GrummCraftableReward);

public:
    void OnInventoryAdded(int quantity) override;

    Ref<grumm::TokenType> TokenType;
};

}  // namespace grumm
