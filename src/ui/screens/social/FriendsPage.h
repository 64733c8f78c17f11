#pragma once

#include "metagame/leaderboards/LeaderboardHelper.h"
#include "ui/screens/social/SocialPageBase.h"
#include "ui/widgets/ColourData.h"

namespace kits {
class Button;
}

namespace grumm {

// The friends' best scores, each with the races that the friend ran and the player may collect as coins.
class FriendsPage : public SocialPageBase {
    TYPE(FriendsPage, SocialPageBase);

public:
    using FriendRunCounter = LeaderboardHelper::FriendRunCounter;

    static constexpr int kCoinsForRaces = 250;

    void OnConnected() override;
    // Both do nothing without a counter; a collect does nothing without races.
    void OnCollect(const Shared<FriendRunCounter>& counter);
    void OnPoke(const Shared<FriendRunCounter>& counter);

private:
    void OnLeaderboard(const std::optional<LeaderboardHelper::Entries>& entries);
    void OnRunCounts(const std::optional<LeaderboardHelper::RunCounts>& counts);
    void BuildList(const LeaderboardHelper::RunCounts& counts);
    void AddRow(size_t position, const Shared<LeaderboardHelper::LeaderboardEntry>& entry,
                const LeaderboardHelper::RunCounts& counts);
    void OnCollected(TessNetRequest& request, const Ref<Button>& button, const Shared<FriendRunCounter>& counter);

    ColourData m_RowColour{Color::White(), Color(0.77f, 0.77f, 0.77f)};
    ColourData m_MeRowColour{Color::White(), Color(0.33f, 0.41f, 0.8f)};
    float m_RepositionOffset = 0;

    LeaderboardHelper::Entries m_Entries;
};

}  // namespace grumm
