#pragma once

#include "TessNet/wire/Store/Core.h"

// Themes and craftables as rewards.
namespace TessNetClient::Pellow::StoreItems {

using Store::Core::StoreRewardPackage;

struct ThemeRewardPackage : StoreRewardPackage {
    Text Theme;
    WIRE(StoreRewardPackage, Theme);
};

// One random draw among the craftables of a rarity.
struct CraftablePossibility : TessNetClientSerialisable {
    int RewardCount = 0;
    Text Rarity;
    int MaxCap = 0;  // how many of each craftable go into the draw
    WIRE(TessNetClientSerialisable, RewardCount, Rarity, MaxCap);
};

struct CraftableSpecific : TessNetClientSerialisable {
    Text CraftableName;
    int Count = 0;
    WIRE(TessNetClientSerialisable, CraftableName, Count);
};

struct CraftableRewardPackage : StoreRewardPackage {
    List<Shared<CraftablePossibility>> Parts;
    WIRE(StoreRewardPackage, Parts);
};

struct CraftableSpecificRewardPackage : StoreRewardPackage {
    List<Shared<CraftableSpecific>> Parts;
    WIRE(StoreRewardPackage, Parts);
};

}  // namespace TessNetClient::Pellow::StoreItems
