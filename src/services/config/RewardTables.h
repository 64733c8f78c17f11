#pragma once

#include "Prelude.h"

// The records of the global configuration's reward tables.
namespace grumm {

ENUM(EMysteryBoxType, Tier0, Tier1, Tier2, Tier3);

// What a week of a hunt pays.
ENUM(eRewardType, Coins, Gems, StartBoost, ScoreBoost, MysteryBox);

ENUM(ERewardType, kRewardCoins, kRewardGems, kRewardBoostStart, kRewardScoreBoost, kRewardBoards, kGoldLuckyDice,
     kRewardStoreItem);

// One level of the score progress after a run, and the box that it earns.
struct ScoreProgressLevel {
    RECORD(ScoreProgressLevel);

    int targetPoints = 0;
    EMysteryBoxType mysteryBoxType = EMysteryBoxType::Tier0;
};

// One of the rewards for the first social sign-in.
struct FacebookSigninRewards {
    int quantity = 0;
    ERewardType rewardType = ERewardType::kRewardCoins;
};

struct PrizeData {
    // From the minimum up to, but without, the maximum; the minimum when the two are equal.
    int RandomQuantity() const;

    std::string localisedName;  // the prize's id
    float probabilityWeight = 1;
    int quantityMin = 1;
    int quantityMax = 1;
};

// What a mystery box of one tier can hold.
struct BoxData {
    // Scales the weights to add up to 1, unless they add up to nothing.
    void Normalise();
    // By weight. Null when no prize has any.
    const PrizeData* RandomPrize() const;
    // The prize that `roll` falls on when the weights are laid end to end; from their total on, the last that has any.
    const PrizeData* PrizeAt(float roll) const;
    float TotalWeight() const;

    EMysteryBoxType type = EMysteryBoxType::Tier0;
    std::vector<PrizeData> prizes;
};

}  // namespace grumm
