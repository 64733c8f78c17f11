#pragma once

#include <span>
#include <string_view>

namespace grumm {

// An item's icon is the sprite "Icon_" and the part of its name before any "_", unless this table draws that one from
// a sprite of another name. grumm-classes hands the table to the packer, which looks for the icon of each item that
// the shop draws.
struct StoreIcon {
    std::string_view generated;
    std::string_view sprite;
};

std::span<const StoreIcon> RenamedStoreIcons();

}  // namespace grumm
