#pragma once

#include "Prelude.h"
#include "TessNet/wire/GrummRumble2/FriendChallenge.h"
#include "TessNet/wire/GrummRumble2/FriendChase.h"
#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"

namespace grumm {

// For one run, follows the friends whose best results lie just above the player's present one. An error, or a reply
// from the back end that names no friend above the value it was asked about, ends the chase.
class FriendChaser : public Tracked {
public:
    using FriendChaseScore = TessNetClient::GrummRumble2::FriendChase::FriendChaseScore;
    using Friend = std::shared_ptr<FriendChaseScore>;

    static constexpr int SCORE_MAXIMUM_TRAIL = 999'999'999;

    // Once a frame.
    void UpdateProgress(int score, int coins, int distance);

    // Null and 0 while no chase is displayed.
    Friend DisplayableFriendChase() const;
    int DisplayableScoreDifference() const;
    const Friend& LastFriendBeaten() const { return m_LastBeaten; }

    Event<const Friend&> OnPassedFriend;
    Event<const Friend&> OnShouldShowFriendChase;
    Event<> OnShouldHideFriendChase;

protected:
    using LeaderboardType = TessNetClient::GrummRumble2::LeaderboardOverride::LeaderboardType;

    virtual void _FetchNextFriends(int currentValue);
    virtual void _OnGetFriendChaseStreamComplete(TessNetClient::TessNetRequest& request);

    std::vector<Friend> m_FriendChaseScores;  // the last is the nearest
    LeaderboardType m_LeaderboardType = LeaderboardType::BestScore;
    int m_ScoreMaximumTrail = SCORE_MAXIMUM_TRAIL;  // how far behind a friend the chase is still shown
    bool m_FriendChaserDisabled = false;

private:
    int ChasedValue(int score, int coins, int distance) const;
    void Chase(Friend nearest);
    void Pass(Friend nearest);
    void Disable();

    bool m_IsFetchInProgress = false;
    bool m_CurrentlyDisplayingFriendChase = false;
    int m_CurrentValue = 0;
    Friend m_LastBeaten;
};

// Chases a challenger first, and the ordinary friends after them.
class FriendChallengeChaser : public FriendChaser {
public:
    explicit FriendChallengeChaser(const TessNetClient::GrummRumble2::FriendChallenge::FriendChallenge& challenge);

private:
    void _FetchNextFriends(int currentValue) override;

    Friend m_Challenger;
};

}  // namespace grumm
