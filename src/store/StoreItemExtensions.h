#pragma once

#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "presentation/characters/eAvatar.h"
#include "store/StoreManagerBase.h"

namespace grumm {

namespace StoreItems = TessNetClient::GrummRumble2::StoreItems;

// Reads the marks that a store item carries.
namespace StoreItemExtensions {

// The item's price, when it is of that kind.
template <class Cost>
Cost* GetPrice(const StoreItem& item)
{
    return item.Costs.empty() ? nullptr : dynamic_cast<Cost*>(item.Costs.front().get());
}

// In the order of its rewards.
std::vector<std::string_view> GetObjectTags(const StoreItem& item);
bool HasObjectTag(const StoreItem& item, std::string_view tag);
std::vector<std::string> GetMetaTags(const StoreItem& item);

bool IsHidden(const StoreItem& item);
void SetHidden(StoreItem& item, bool hidden);
// Whether this device is fast enough to be offered it.
bool CheckPerformance(const StoreItem& item);

// An item without rewards fits everyone, and everything fits the empty name.
bool CheckCharacter(const StoreItem& item, std::string_view characterName);
bool HasKnownCharacters(const StoreItem& item);
// Those of the items that it refers to as well, in the order of their first appearance.
std::vector<eAvatar> GetCharacters(const StoreItem& item);
void GetCharacters(const StoreItem& item, std::vector<eAvatar>& characters);
eAvatar GetRandomCharacter(const StoreItem& item);

// "BoostStart_1" gives "BoostStart".
std::string_view GetResourceName(std::string_view itemName);
std::string GetStoreNameId(const StoreItem& item);
std::string GetSpriteName(const StoreItem& item);
std::string GetGenericItemSpriteName(const StoreItem& item);
// Empty for a name that would lead out of the thumbnails' folder.
std::string GetThumbnailPath(const StoreItem& item);

}  // namespace StoreItemExtensions

}  // namespace grumm
