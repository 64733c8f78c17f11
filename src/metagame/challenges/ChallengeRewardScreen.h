#pragma once

#include "base/SingletonComponent.h"
#include "metagame/challenges/ChallengeRewardTile.h"

namespace kits {
class Button;
}

namespace grumm {

class UIScreen;

// Pays the challenge tiers that a run reached. It first announces them in the message box; on its OK it opens the
// panel "Reward", lays out a tile a reward, pays each once and shows the totals of each kind.
class ChallengeRewardScreen : public SingletonComponent<ChallengeRewardScreen> {
    TYPE(ChallengeRewardScreen, SingletonComponent<ChallengeRewardScreen>);

public:
    using Packs = std::vector<ChallengeRewardTile::DataPack>;

    static constexpr std::string_view kPanelName = "Reward";

    // A second announcement replaces the list of the first.
    static void DisplayRewards(Packs rewards);
    // The announcement's OK.
    static void Confirm();
    void ClaimPressed();

    int CoinTotal() const { return m_CoinTotal; }
    int GemTotal() const { return m_GemTotal; }
    int BoardTotal() const { return m_BoardTotal; }
    int BoostTotal() const { return m_BoostTotal; }

private:
    static Ref<ChallengeRewardScreen> Find();
    void LayOut();
    void AddTile(size_t index, const ChallengeRewardTile::DataPack& pack);
    void ShowTotals() const;
    void ClearGrid() const;
    void OnDeactivated() override { ClearGrid(); }

    Ref<Transform> m_RewardsGrid;
    Ref<ChallengeRewardTile> m_RewardTileTemplate;
    Ref<Button> m_ClaimButton;

    int m_CoinTotal = 0;
    int m_GemTotal = 0;
    int m_BoardTotal = 0;
    int m_BoostTotal = 0;
    Packs m_Rewards;
    Ref<UIScreen> m_Covered;
};

}  // namespace grumm
