#pragma once

#include "base/SingletonComponent.h"
#include "metagame/boxes/MysteryBoxPrize.h"

namespace grumm {

class TokenType;

// Draws the prizes of mystery boxes from the configuration's tables, and pays them. The tokens of an outfit leave the
// tables once it is complete. It also keeps count of the main menu's free videos.
class MysteryBoxManager : public SingletonComponent<MysteryBoxManager> {
    TYPE(MysteryBoxManager, SingletonComponent<MysteryBoxManager>);

public:
    // Never null: with nothing to draw, an error is logged and the prize is one coin.
    PrizePtr RandomPrize(EMysteryBoxType tier, EMysteryBoxStyle style = EMysteryBoxStyle::Default);
    PrizePtr SpecificPrize(ePrizeType type, int quantity, EMysteryBoxType tier, EMysteryBoxStyle style);
    PrizePtr SpecificPrize(std::string id, int quantity, EMysteryBoxType tier, EMysteryBoxStyle style);
    // True when its tokens have completed an outfit.
    bool RewardPrize(const PrizeInstance& prize);
    // Takes a prize out of every table, those that come later too.
    void RemovePrize(const std::string& id);

    // For a tier without a table, the first one; null when there is none at all.
    const BoxData* GetBoxData(EMysteryBoxType tier) const;
    const BoxUIData* GetBoxUIData(EMysteryBoxType tier, EMysteryBoxStyle style = EMysteryBoxStyle::Default) const;
    const PrizeUIData* GetPrizeUIData(std::string_view id) const;

    // So many free videos in a window of so many minutes. The last one pays gems, and the others a box.
    bool RewardBoxEnabled() const { return RewardBoxMax() > 0; }
    int RewardBoxMax() const;
    int RewardBoxMinutes() const;
    // Begins a new window when the last has passed.
    bool CanDisplayMysteryBoxReward();
    // Whether the next video pays gems.
    bool FreeRewardType() const;
    void RewardDailyVideoAd();
    // True only when the clock has been set back to a day before the window began.
    bool WatchedGemVideoToday() const;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    void MarkUpdatePending() { m_DataUpdatePending = true; }
    void UpdateFromGlobalConfig();
    void CheckAllToken();
    // Withdraws the kind's prize when its outfit is complete, and says so.
    bool CheckToken(const TokenType& token);
    bool IncrementToken(const PrizeInstance& prize);
    std::string PrizeIdOf(ePrizeType type) const;
    PrizePtr MakePrize(const BoxData* table, PrizeData data, int quantity, EMysteryBoxType tier,
                       EMysteryBoxStyle style) const;

    std::vector<PrizeUIData> m_UIPrizeData;
    BoxUIData m_UIBoxDataBoss;
    std::vector<BoxUIData> m_UIBoxDataDefaultTiers;
    std::vector<std::string> m_TokenOutfits;

    std::vector<BoxData> m_boxData;
    std::vector<std::string> m_RemovedRewards;
    bool m_DataUpdatePending = false;
};

}  // namespace grumm
