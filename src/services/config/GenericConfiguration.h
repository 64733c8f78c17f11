#pragma once

#include "services/config/RewardTables.h"

namespace grumm {

// The description of the global configuration's document (content/PreCache/Default/GenericConfiguration.yaml), key by
// key, with the ranges in which the game works. The packer holds the shipped document to it; GRR2GlobalConfig holds
// the server's numbers to the same ranges and reads the values themselves.
class GenericConfiguration : public Record {
    TYPE(GenericConfiguration, Record);

public:
    // A prize of a mystery box of one tier: its id names its text and what it gives.
    struct BoxPrize {
        RECORD(BoxPrize);

        std::string id;
        int quantityMin = 1;
        int quantityMax = 1;  // left out of the draw, unless it equals the minimum
        float probability = 1;
    };

    struct SigninReward {
        RECORD(SigninReward);

        ERewardType rewardType = ERewardType::kRewardCoins;
        int quantity = 0;
    };

    // What a week of a hunt pays once its tokens are found.
    struct HuntReward {
        RECORD(HuntReward);

        std::string Identifier;
        int TargetTokens = 0;
        eRewardType Type = eRewardType::Coins;
        std::string TypeParams;  // a box's tier
        int Amount = 0;
    };

    // Four weeks, a prize each, from its start.
    struct HuntEntry {
        RECORD(HuntEntry);

        std::string Name;
        int64_t StartDateUTC = 0;         // epoch milliseconds
        std::vector<std::string> Prizes;  // identifiers of WeeklyHunt's Rewards
    };

    struct HuntTable {
        RECORD(HuntTable);

        std::vector<HuntReward> Rewards;
        std::vector<HuntEntry> Hunts;
    };

    // Read by the discount manager, which holds its entries to rules of its own.
    struct DiscountTable {
        RECORD(DiscountTable);

        Json SaleDataList;
        Json Promotions;
    };

    int StaticDataVersion = 1;  // the format, under the key "_StaticDataVersion"
    int NewContentVersion = 0;
    int GoldOnCraftingFail = 0;
    int MaxFreeVideos = 0;
    int FreeVideosMinutes = 1440;
    int DoubleVideosMinutes = 0;
    int MaxSaveMeVideos = 1;
    bool DoubleRewardEnabled = true;
    bool InterstitialsEnabled = true;
    int InterstitialCooldown = 300;  // seconds
    std::vector<ScoreProgressLevel> ScoreProgressLevels;
    std::vector<BoxPrize> MysteryBox_Tier0;
    std::vector<BoxPrize> MysteryBox_Tier1;
    std::vector<BoxPrize> MysteryBox_Tier2;
    std::vector<BoxPrize> MysteryBox_Tier3;
    std::vector<SigninReward> FacebookRewards;
    std::vector<std::string> DailyRewards;  // names of items of the store front DailyRewards, a day each
    std::vector<int> ItemPromo;             // ids of store items
    DiscountTable DiscountMgr;
    HuntTable WeeklyHunt;
    Json MessageManagement;
    int64_t SeasonalPromoStartTime = -1;  // epoch milliseconds; 0 runs the offer without dates
    int64_t SeasonalPromoEndTime = -1;
};

}  // namespace grumm
