#pragma once

#include "Prelude.h"
#include "services/config/RewardTables.h"

namespace grumm {

// A box's tier chooses its prizes; its style only its looks.
ENUM(EMysteryBoxStyle, Default, Boss);
ENUM(ePrizeType, Coin, Gem, StartBoost, ScoreBoost, RandomToken);

struct PrizeUIData {
    RECORD(PrizeUIData);

    std::string localisedName;  // the prize's id
    std::string atlasSprite;
    Ref<SceneObject> rewardModelTemplate;
};

struct BoxUIData {
    RECORD(BoxUIData);

    std::string spriteName;
    std::string localisedNameSingular;
    std::string localisedNamePlural;
    Ref<SceneObject> box3dModel;  // the closed box, on the rewards page's stage
};

// A prize that has been drawn, and is paid when its box is opened.
struct PrizeInstance {
    // Also the text id of its name.
    const std::string& Id() const { return prizeData.localisedName; }
    // For a prize of tokens: the outfit's store item.
    std::string_view OutfitName() const;

    EMysteryBoxStyle style = EMysteryBoxStyle::Default;
    BoxData boxData;
    PrizeData prizeData;
    PrizeUIData prizeUIData;  // empty for a prize that has no looks
    BoxUIData boxUIData;
    int quantity = 0;
};
using PrizePtr = std::shared_ptr<PrizeInstance>;

// The box that some source hands out.
struct MysteryBoxRequest {
    RECORD(MysteryBoxRequest);

    // Only draws: the caller queues the prize.
    PrizePtr AddRandomPrize() const;

    EMysteryBoxType m_Type = EMysteryBoxType::Tier0;
    EMysteryBoxStyle m_Style = EMysteryBoxStyle::Default;
};

// "MysteryBox_" and the name: the id of a prize of that outfit's tokens.
std::string TokenPrizeId(std::string_view outfitName);
// The clock of the video rewards: whole minutes since September 2019.
int RewardMinutesNow();

}  // namespace grumm
