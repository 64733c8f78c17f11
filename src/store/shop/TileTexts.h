#pragma once

#include "store/StoreManagerBase.h"

// What a tile says about its item, in the player's language.
namespace grumm::TileTexts {

// A text that a tile shows by another id than the one that it makes from the item's name. grumm-classes hands the
// table to the packer, which looks for the title of each item that the shop draws.
struct Alias {
    std::string_view generated;
    std::string_view id;
};

std::span<const Alias> RenamedTexts();

// How many of that boost the player has; empty for any other item.
std::string Amount(const StoreItem& item);
// "1,000 + 200 free", or empty for a pack without a bonus.
std::string Bonus(const StoreItem& item);
// The item's own description, or else a list of its rewards.
std::string RegularDescription(const StoreItem& item);
std::string BoostName(const StoreItem& item);
// Empty when there is no such text.
std::string LongDescription(const StoreItem& item);

}  // namespace grumm::TileTexts
