#pragma once

#include "store/StoreManagerBase.h"

namespace grumm {

// Holds the catalogue's records to the ranges of their prices, rewards, counts, levels and discounts
// (TessNet/wire/Store/Amounts.h). Whatever sends an item (the back end, the device's copy of it, a promotion), it is
// offered only when every number lies in its range, so that no price pays the player by its sign and no reward takes
// away.
namespace CatalogueCheck {

// What is wrong with a price, or nothing.
std::string CostProblem(const TessNetClient::Store::Core::StoreCostPackage& cost);
// What is wrong with the item, its costs and its rewards, or nothing when it can be offered.
std::string ItemProblem(const StoreItem& item);
// Leaves out of the fronts each item that has a problem, with one error line that names it and its front.
void LeaveOutUnfitItems(std::span<const StoreFrontPtr> fronts);

}  // namespace CatalogueCheck

}  // namespace grumm
