#pragma once

#include "TessNet/wire/Bulletin/Core.h"
#include "TessNet/wire/Store/Core.h"

// Timed sales.
namespace TessNetClient::GrummRumble2::GameBulletins {

using Bulletin::Core::GlobalBulletin;

struct SalesBulletin : GlobalBulletin {
    List<Shared<Store::Core::StoreCostPackage>> OldCosts;
    Shared<Store::Core::StoreItem> RewardItem;  // its costs are the sale price
    int TimeWindow = 0;
    WIRE(GlobalBulletin, OldCosts, RewardItem, TimeWindow);
};

// A sale that a notification announces too.
struct PushSalesBulletin : SalesBulletin {
    WIRE(SalesBulletin);
};

struct OutfitSaleBulletin : GlobalBulletin {
    Shared<Store::Core::StoreItem> RewardItem;
    int TimeWindow = 0;
    WIRE(GlobalBulletin, RewardItem, TimeWindow);
};

}  // namespace TessNetClient::GrummRumble2::GameBulletins
