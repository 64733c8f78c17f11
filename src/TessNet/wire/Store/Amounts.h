#pragma once

#include <string_view>

// The ranges in which the numbers of the catalogue's records work, wherever a record comes from: the shipped catalogue
// in content/PreCache, the back end's replies, a sale's item. A field is found by its key in the record.
namespace TessNetClient::Store {

struct AmountRange {
    std::string_view field;
    double min;
    double max;
};

// A price may ask nothing, for a free item, but never less.
inline constexpr AmountRange kPriceAmounts[] = {
    {"Coins", 0, 10'000'000}, {"Gems", 0, 100'000}, {"Tokens", 0, 10'000}, {"Score", 0, 1'000'000'000}};
// A reward, and each part of it, gives something, and never a debt.
inline constexpr AmountRange kRewardAmounts[] = {{"Coins", 1, 10'000'000}, {"Gems", 1, 100'000},
                                                 {"Count", 1, 1000},       {"Level", 1, 100},
                                                 {"RewardCount", 1, 1000}, {"MaxCap", 1, 1000}};
// Of the item itself.
inline constexpr AmountRange kItemAmounts[] = {{"DiscountValue", 0, 1}};
// Of the catalogue's version: a device that has stored none holds -1, below which no revision may lie.
inline constexpr AmountRange kVersionAmounts[] = {{"RevisionNumber", 0, 2'147'483'647},
                                                  {"CriticalVersion", 0, 2'147'483'647}};

}  // namespace TessNetClient::Store
