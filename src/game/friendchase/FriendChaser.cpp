/*
 * Compares the player's running value with the nearest friend ahead and raises events as friends
 * come into sight, drop out of it or are passed. UpdateProgress fetches when the list is empty and
 * otherwise gives its last entry to Chase or Pass, so one call passes one friend at most.
 * FriendChallengeChaser overrides the fetch to put its challenger in the list first.
 */
#include "game/friendchase/FriendChaser.h"

#include "TessNet/client/TessNetterManager.h"

namespace grumm {

namespace {

using namespace TessNetClient::GrummRumble2;

constexpr int kFriendsInAFetch = 10;

}  // namespace

void FriendChaser::UpdateProgress(int score, int coins, int distance)
{
    if (m_FriendChaserDisabled)
        return;

    m_CurrentValue = ChasedValue(score, coins, distance);
    if (m_FriendChaseScores.empty()) {
        m_CurrentlyDisplayingFriendChase = false;
        _FetchNextFriends(m_CurrentValue);
        OnShouldHideFriendChase.Raise();
    } else if (const Friend& nearest = m_FriendChaseScores.back(); m_CurrentValue < nearest->Score) {
        Chase(nearest);
    } else {
        Pass(nearest);
    }
}

FriendChaser::Friend FriendChaser::DisplayableFriendChase() const
{
    return m_CurrentlyDisplayingFriendChase && !m_FriendChaseScores.empty() ? m_FriendChaseScores.back() : nullptr;
}

int FriendChaser::DisplayableScoreDifference() const
{
    const Friend chased = DisplayableFriendChase();
    return chased ? chased->Score - m_CurrentValue : 0;
}

int FriendChaser::ChasedValue(int score, int coins, int distance) const
{
    if (m_LeaderboardType == LeaderboardType::BestDistance)
        return distance;
    return m_LeaderboardType == LeaderboardType::BestCoins ? coins : score;
}

void FriendChaser::Chase(Friend nearest)
{
    // Widened because the difference can leave the range of int, as with a score of -5 and a trail
    // of 2147483647. With a score of 500 and a trail of 100, the friend is in sight from 401.
    const bool isInSight = int64_t{nearest->Score} - m_ScoreMaximumTrail < m_CurrentValue;
    if (isInSight == m_CurrentlyDisplayingFriendChase)
        return;
    if (isInSight)
        OnShouldShowFriendChase.Raise(nearest);
    else
        OnShouldHideFriendChase.Raise();
    // Set after the events, so a handler that calls DisplayableFriendChase during the show event
    // still gets null and must use its argument.
    m_CurrentlyDisplayingFriendChase = isInSight;
}

// Taken by value, since the caller's reference points into the list and pop_back destroys what it
// refers to.
void FriendChaser::Pass(Friend nearest)
{
    m_FriendChaseScores.pop_back();
    m_LastBeaten = nearest;
    OnPassedFriend.Raise(nearest);
    m_CurrentlyDisplayingFriendChase = false;
    OnShouldHideFriendChase.Raise();
}

void FriendChaser::Disable()
{
    m_FriendChaserDisabled = true;
    OnShouldHideFriendChase.Raise();
}

void FriendChaser::_FetchNextFriends(int currentValue)
{
    if (m_IsFetchInProgress || m_FriendChaserDisabled)
        return;
    // UpdateProgress asks on each call while the list is empty; the flag keeps that to one request
    // at a time.
    m_IsFetchInProgress = true;
    TessNetterManager::Instance()->GetTessNetter()->Ask(
        std::make_shared<FriendChase::GetFriendChaseStream>(currentValue, kFriendsInAFetch),
        Callback<TessNetRequest&>(this, &FriendChaser::_OnGetFriendChaseStreamComplete));
}

void FriendChaser::_OnGetFriendChaseStreamComplete(TessNetRequest& request)
{
    m_IsFetchInProgress = false;
    const auto reply = request.ResponseAs<FriendChase::GetFriendChaseStreamResponse>();
    if (request.tessnetError || !reply) {
        Disable();
        return;
    }

    if (!m_FriendChaseScores.empty())
        Log::Error("[FriendChaser] m_FriendChaseScores must be empty before filling from server.");
    // A friend who is not ahead of the value asked about would be passed at once and asked about again, a frame
    // after another, for as long as the run lasts.
    const auto* asked = dynamic_cast<const FriendChase::GetFriendChaseStream*>(&request);
    const int floor = asked ? asked->Score : std::numeric_limits<int>::min();
    // Asked about 400, a reply of 700, 550 and 400 keeps 700 and 550. Nothing is sorted here, so
    // the reply must end with the nearest friend.
    std::erase_if(reply->FriendChaseScores, [floor](const Friend& one) { return !one || one->Score <= floor; });
    std::ranges::copy(reply->FriendChaseScores, std::back_inserter(m_FriendChaseScores));
    m_LastBeaten = nullptr;
    if (reply->FriendChaseScores.empty())
        Disable();
}

FriendChallengeChaser::FriendChallengeChaser(const FriendChallenge::FriendChallenge& challenge)
    : m_Challenger(std::make_shared<FriendChaseScore>())
{
    m_Challenger->Score = challenge.Result;
    if (challenge.Challenger) {
        m_Challenger->DisplayName = challenge.Challenger->DisplayName;
        m_Challenger->ImageUrl = challenge.Challenger->ImageUrl;
    }
    m_LeaderboardType = ParseEnum<LeaderboardType>(challenge.LeaderboardType).value_or(m_LeaderboardType);
    // The widest trail an int can hold: a challenger with 1000 is in sight from a value of 0.
    m_ScoreMaximumTrail = std::numeric_limits<int>::max();
}

void FriendChallengeChaser::_FetchNextFriends(int currentValue)
{
    if (m_FriendChaserDisabled)
        return;
    if (currentValue < m_Challenger->Score) {
        m_FriendChaseScores.push_back(m_Challenger);
        return;
    }
    // Reached once the value is at or above the challenger's result, even if they were never
    // chased; the trail then goes back to the usual one.
    FriendChaser::_FetchNextFriends(currentValue);
    m_ScoreMaximumTrail = SCORE_MAXIMUM_TRAIL;
}

}  // namespace grumm
