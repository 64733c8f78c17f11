#pragma once

#include <string_view>

// The tags of a store item's MetaTag that the shop reads: each names the tab that shows the item. Another tag shows it
// nowhere.
namespace TessNetClient::Store {

inline constexpr std::string_view kShopTabCoins = "ShopTab_Coins";
inline constexpr std::string_view kShopTabGems = "ShopTab_Gems";
inline constexpr std::string_view kShopTabBoostIAP = "ShopTab_BoostIAP";
inline constexpr std::string_view kShopTabs[] = {kShopTabCoins, kShopTabGems, kShopTabBoostIAP};

}  // namespace TessNetClient::Store
