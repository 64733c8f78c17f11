#include "services/config/GenericConfiguration.h"

namespace grumm {

namespace {

// More than any reward of the game; beyond it a sum could near the end of int.
constexpr double kPlenty = 999'999'999;
// Dates are milliseconds since 1970 (UTC), from 2016, before which the game had no hunts, up to the year 2100. A date
// in seconds lies far below the first.
constexpr double kFirstDate = 1'451'606'400'000;
constexpr double kLastDate = 4'102'444'800'000;

}  // namespace

DESCRIBE(GenericConfiguration::BoxPrize)
{
    NAMED_FIELD(id, "text");
    FIELD(quantityMin).Within(0, kPlenty);
    FIELD(quantityMax).Within(0, kPlenty);
    FIELD(probability).Within(0, kPlenty);
}

DESCRIBE(GenericConfiguration::SigninReward)
{
    FIELD(rewardType);
    FIELD(quantity).Within(0, kPlenty);
}

DESCRIBE(GenericConfiguration::HuntReward)
{
    FIELD(Identifier);
    FIELD(TargetTokens).Within(1, 1000);
    FIELD(Type);
    FIELD(TypeParams);
    FIELD(Amount).Within(1, kPlenty);
}

DESCRIBE(GenericConfiguration::HuntEntry)
{
    FIELD(Name);
    FIELD(StartDateUTC).Within(kFirstDate, kLastDate);
    FIELD(Prizes);
}

DESCRIBE(GenericConfiguration::HuntTable)
{
    FIELD(Rewards);
    FIELD(Hunts);
}

DESCRIBE(GenericConfiguration::DiscountTable)
{
    FIELD(SaleDataList);
    FIELD(Promotions);
}

DESCRIBE(GenericConfiguration)
{
    // The cache reads the format's version by a key that marks it as no tuning value.
    description.template AddField<&Self::StaticDataVersion>("_StaticDataVersion").Within(1, 1'000'000);
    FIELD(NewContentVersion).Within(0, 1'000'000);
    // Nothing, or less, leaves the crafting table's own amount.
    FIELD(GoldOnCraftingFail).Within(-1, 1'000'000);
    FIELD(MaxFreeVideos).Within(0, 100);
    FIELD(FreeVideosMinutes).Within(0, 525'600);
    FIELD(DoubleVideosMinutes).Within(0, 525'600);
    FIELD(MaxSaveMeVideos).Within(0, 100);
    FIELD(DoubleRewardEnabled);
    FIELD(InterstitialsEnabled);
    FIELD(InterstitialCooldown).Within(0, 86'400);
    FIELD(ScoreProgressLevels);
    FIELD(MysteryBox_Tier0);
    FIELD(MysteryBox_Tier1);
    FIELD(MysteryBox_Tier2);
    FIELD(MysteryBox_Tier3);
    FIELD(FacebookRewards);
    FIELD(DailyRewards);
    FIELD(ItemPromo).Within(1, 2'147'483'647);
    FIELD(DiscountMgr);
    FIELD(WeeklyHunt);
    FIELD(MessageManagement);
    FIELD(SeasonalPromoStartTime).Within(-1, kLastDate);
    FIELD(SeasonalPromoEndTime).Within(-1, kLastDate);
}

}  // namespace grumm
