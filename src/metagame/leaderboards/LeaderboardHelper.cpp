/*
 * Sends leaderboard requests through Ask and turns the answers into the form that a screen's
 * callback takes. The merged board runs on a shared Aggregation: the back end's answer and the
 * platform's chain of LoadPlatformScores, OnPlatformScores and OnPlatformProfiles each append
 * entries and clear a flag, and the one that ends last calls the screen. Both sorts rest on one
 * BubbleSort over shared pointers. The rank questions stand apart from the requests and read two
 * static values, which SetRankBrackets fills.
 */
#include "metagame/leaderboards/LeaderboardHelper.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "game/GameController.h"
#include "services/achievements/QWAchievementManager.h"

namespace grumm {

namespace Game = TessNetClient::GrummRumble2::LeaderboardOverride;
namespace Standard = TessNetClient::Leaderboards::Standard;
using namespace TessNetClient::GrummRumble2::EventChallengeLeaderboards;

namespace {

Static<std::optional<std::vector<int>>> m_RankBracketsAscending;
// The floor for the rank questions: IsNewRank compares with its rank, and GetScoreToNextRank does
// not measure from below it. The initial -1 lets a score from 0 up count as it is.
Static<int> m_PrevServerScore{-1};

// Every request is told of a failed transfer, so that no screen waits for an answer that will not come.
void Ask(Shared<TessNetRequest> request, TessNetRequest::CompleteCallback callback)
{
    if (const Ref<AuthenticatedTessNetter> sender = GameController::tessNetter())
        sender->Ask(std::move(request), std::move(callback));
    else
        Log::Warning("[Leaderboards]There is no connection to ask.");
}

template <class Request>
Shared<Request> BoardRequest(TessNetClient::Text key, int buffer)
{
    const auto request = std::make_shared<Request>();
    request->LeaderboardKey = std::move(key);
    request->UserBuffer = buffer;
    request->Ascending = false;
    return request;
}

template <class T>
std::vector<T> ToVector(const TessNetClient::List<T>& list)
{
    return std::vector<T>(list.begin(), list.end());
}

// The state of one merged request.
struct Aggregation {
    // Both flags are true before anything is sent, so a source that answers at once cannot set off
    // the callback while the other is still out.
    bool waitingForBackEnd = true;
    bool waitingForPlatform = true;
    LeaderboardHelper::Entries entries;
    LeaderboardHelper::LeaderboardContentGenerationDelegate callback;
    LeaderboardHelper::LeaderboardType type{};
    std::vector<IGameService::Score> scores;

    // Called after a source has cleared its own flag. The first call returns at the test and the
    // second passes it, with or without entries.
    void OnAllLeaderboardSourcesReady()
    {
        Log::Info("[Leaderboards]OnAllLeaderboardSourcesReady");
        if (waitingForBackEnd || waitingForPlatform)
            return;
        Log::Info("[Leaderboards]Leaderboard sources are all ready!");
        if (entries.empty())
            Log::Info("[Leaderboards]No entries in leaderboards...");
        callback(entries, type);
    }
};

void LoadPlatformScores(const Shared<Aggregation>& state, LeaderboardHelper::LeaderboardScope scope);

}  // namespace

void LeaderboardHelper::GetLeaderboardForChallenge(int challengeId, ChallengeLeaderboardDelegate callback,
                                                   int bufferSize)
{
    const auto request = BoardRequest<GetChallengeLeaderboard>(std::nullopt, bufferSize);  // the id names the board
    request->ChallengeId = challengeId;
    Ask(request, [callback](TessNetRequest& answered) {
        if (answered.tessnetError)
            Log::Info("[Leaderboards]Error getting Challenge leaderboards: " + answered.tessnetError->message);
        callback(answered.ResponseAs<GetChallengeLeaderboardResponse>(), answered.tessnetError);
    });
}

// An error and a missing reply both give nullopt, while a board without entries gives an empty
// list. Without descending, the entries keep the order of the reply.
void LeaderboardHelper::GetFriendsLeaderboard(bool descending, EntriesCallback callback)
{
    Ask(BoardRequest<Game::GetFriendLeaderboard>(std::string(kBestScoreBoard), 10000),
        [descending, callback](TessNetRequest& answered) {
            if (answered.tessnetError) {
                Log::Warning("[Leaderboards]Error getting friend leaderboards: " + answered.tessnetError->message);
                callback(std::nullopt);
                return;
            }
            const auto reply = answered.ResponseAs<Standard::GetLeaderboardResponse>();
            if (!reply) {
                callback(std::nullopt);
                return;
            }
            Entries entries = ToVector(reply->Entries);
            if (descending)
                DescendingBubbleSortByResultValue(entries);
            callback(entries);
        });
}

// With descending, the ranks are sorted by index and then the entries inside each rank by score.
// The sorted lists go back into the reply, so the callback gets the same reply object in a new
// order. An error gives null.
void LeaderboardHelper::GetRankedLeaderboard(bool descending, RankedCallback callback)
{
    Ask(BoardRequest<Game::GetRankedLeaderboard>(std::string(kBestScoreBoard), 5),
        [descending, callback](TessNetRequest& answered) {
            if (answered.tessnetError) {
                Log::Warning("[Leaderboards]Error getting top run leaderboards: " + answered.tessnetError->message);
                callback(nullptr);
                return;
            }
            const auto reply = answered.ResponseAs<WeeklyRankedLeaderboardResponse>();
            if (reply && descending) {
                std::vector<Shared<LeaderboardRank>> ranks = ToVector(reply->Ranks);
                reply->Ranks = std::move(DescendingBubbleSortByRankID(ranks));
                for (const Shared<LeaderboardRank>& rank : reply->Ranks) {
                    Entries entries = ToVector(rank->Entries);
                    rank->Entries = std::move(DescendingBubbleSortByResultValue(entries));
                }
            }
            callback(reply);
        });
}

void LeaderboardHelper::GetFriendsRunCounts(RunCountsCallback callback)
{
    Ask(std::make_shared<Game::GetFriendRaceCounts>(), [callback](TessNetRequest& answered) {
        if (answered.tessnetError) {
            Log::Warning("[Leaderboards]Error getting friend leaderboards: " + answered.tessnetError->message);
            callback(std::nullopt);
            return;
        }
        const auto reply = answered.ResponseAs<Game::GetFriendRaceCountsResponse>();
        callback(reply ? ToVector(reply->FriendCounters) : RunCounts());
    });
}

// Starts both sources; their callbacks hold the shared state and so keep it alive. The entries are
// appended as they arrive, neither sorted nor cleared of a player who stands on both boards.
void LeaderboardHelper::AggregateLeaderboardsForType(LeaderboardScope scope, LeaderboardType type,
                                                     LeaderboardContentGenerationDelegate callback,
                                                     int friendBufferSize)
{
    const auto state = std::make_shared<Aggregation>();
    state->callback = std::move(callback);
    // Must be set before LoadPlatformScores, which reads it to find the platform's board.
    state->type = type;
    const std::string key = EnumName(type);
    const bool isFriends = scope == LeaderboardScope::Friends;
    Log::Info(isFriends ? "[Leaderboards]Fetching Tessnet FRIEND Leaderboards..."
                        : "[Leaderboards]Fetching Tessnet GLOBAL Leaderboards...");
    const Shared<Standard::GetLeaderboard> request =
        isFriends ? BoardRequest<Game::GetFriendLeaderboard>(key, friendBufferSize)
                  : BoardRequest<Standard::GetLeaderboard>(key, 5);
    Ask(request, [state, isFriends](TessNetRequest& answered) {
        // Cleared on an error too, or the platform's entries would never reach the screen.
        state->waitingForBackEnd = false;
        if (answered.tessnetError) {
            Log::Info((isFriends ? "[Leaderboards]Error getting FRIEND TessNet leaderboards: "
                                 : "[Leaderboards]Error getting TessNet GLOBAL leaderboards: ") +
                      answered.tessnetError->message);
        } else if (const auto reply = answered.ResponseAs<Standard::GetLeaderboardResponse>()) {
            state->entries.insert(state->entries.end(), reply->Entries.begin(), reply->Entries.end());
        }
        state->OnAllLeaderboardSourcesReady();
    });
    LoadPlatformScores(state, scope);
}

namespace {

// Joins scores and profiles by user id. The loop follows the scores, so their order is kept, and a
// score whose user has no profile is dropped. With scores of A, B and C and profiles of C and A,
// the entries are A and C.
void OnPlatformProfiles(const Shared<Aggregation>& state, std::span<const IGameService::Profile> profiles)
{
    Log::Info(Format("[Leaderboards]Received user info from Social Plugin - {0} users", profiles.size()));
    LeaderboardHelper::Entries entries;
    for (const IGameService::Score& score : state->scores) {
        const auto profile = std::ranges::find(profiles, score.userId, &IGameService::Profile::id);
        if (profile == profiles.end())
            continue;
        const auto entry = std::make_shared<LeaderboardHelper::LeaderboardEntry>();
        entry->User = std::make_shared<TessNetClient::UserAccount::Common::BasicSocialUserInformation>();
        entry->User->DisplayName = profile->userName;
        entry->User->Picture = profile->image;
        entry->IsMe = false;
        entry->Score = int(score.value);
        entries.push_back(entry);
    }
    Log::Info(Format("[Leaderboards]Social Plugin is submitting {0} entries for display", entries.size()));
    state->entries.insert(state->entries.end(), entries.begin(), entries.end());
    state->waitingForPlatform = false;
    state->OnAllLeaderboardSourcesReady();
}

void OnPlatformScores(const Shared<Aggregation>& state, bool success, std::span<const IGameService::Score> scores)
{
    if (!success || scores.empty()) {
        Log::Info(success ? "[Leaderboards]Social Plugin leaderboard loaded with zero score entries"
                          : "[Leaderboards]Social Plugin leaderboard failed to load");
        state->waitingForPlatform = false;
        state->OnAllLeaderboardSourcesReady();
        return;
    }
    Log::Info(Format("[Leaderboards]Received Social Plugin Leaderboards - {0} entries", scores.size()));
    // A span does not own its elements, so the scores are copied into the state, where
    // OnPlatformProfiles reads them later.
    state->scores.assign(scores.begin(), scores.end());
    std::vector<std::string> ids;
    for (const IGameService::Score& score : scores) {
        // Asks for each user once: scores of A, B and A give the ids A and B, and the join later
        // finds A's profile for both scores.
        if (std::ranges::find(ids, score.userId) == ids.end())
            ids.push_back(score.userId);
    }
    QWAchievementManager& manager = *QWAchievementManager::Instance();
    manager.Service().LoadUsers(ids, {&manager, [state](std::span<const IGameService::Profile> profiles) {
                                          OnPlatformProfiles(state, profiles);
                                      }});
}

void LoadPlatformScores(const Shared<Aggregation>& state, LeaderboardHelper::LeaderboardScope scope)
{
    QWAchievementManager& manager = *QWAchievementManager::Instance();
    const std::optional<std::string> id = manager.GetLeaderboardId(state->type);
    const auto userScope = scope == LeaderboardHelper::LeaderboardScope::Global ? IGameService::UserScope::Global
                                                                                : IGameService::UserScope::FriendsOnly;
    Log::Info("[Leaderboards]Fetching Social Plugin Leaderboards...");
    // A board without a platform id, or a player who is not signed in, takes the failure path of
    // OnPlatformScores, so the flag is still cleared and the back end's entries can be shown
    // alone.
    if (!id || !manager.Service().IsAuthenticated()) {
        OnPlatformScores(state, false, {});
        return;
    }
    manager.Service().LoadScores(*id, userScope,
                                 {&manager, [state](bool success, std::span<const IGameService::Score> scores) {
                                      OnPlatformScores(state, success, scores);
                                  }});
}

// Passes over the list until a pass makes no swap. With a descending test, 10, 30, 20 becomes 30,
// 20, 10 in the first pass, and the second ends the loop. The test must be strict: one that holds
// for equal items would swap them for ever. Items are read through their pointers, so in a list of
// two or more none may be null.
template <class T, class Before>
std::vector<T>& BubbleSort(std::vector<T>& items, Before before)
{
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 1; i < items.size(); ++i) {
            if (before(*items[i], *items[i - 1])) {
                std::swap(items[i - 1], items[i]);
                swapped = true;
            }
        }
    }
    return items;
}

}  // namespace

LeaderboardHelper::Entries& LeaderboardHelper::DescendingBubbleSortByResultValue(Entries& entries)
{
    return BubbleSort(entries, [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.Score > b.Score; });
}

// Puts the lowest RankIndex first: 2, 0, 1 becomes 0, 1, 2.
std::vector<Shared<LeaderboardHelper::LeaderboardRank>>&
LeaderboardHelper::DescendingBubbleSortByRankID(std::vector<Shared<LeaderboardRank>>& ranks)
{
    return BubbleSort(ranks,
                      [](const LeaderboardRank& a, const LeaderboardRank& b) { return a.RankIndex < b.RankIndex; });
}

void LeaderboardHelper::SetRankBrackets(std::vector<int> ascending, int previousServerScore)
{
    *m_RankBracketsAscending = std::move(ascending);
    *m_PrevServerScore = previousServerScore;
}

// Gives the highest bracket whose threshold lies strictly below the score, or -1. With 100, 200
// and 300, a score of 250 gives 1, 200 gives 0 and 100 gives -1. The scan from the top needs the
// ascending order.
int LeaderboardHelper::RankIndexOf(int score)
{
    if (!*m_RankBracketsAscending)
        return -1;
    const std::vector<int>& brackets = **m_RankBracketsAscending;
    for (int i = int(brackets.size()) - 1; i >= 0; --i) {
        if (brackets[size_t(i)] < score)
            return i;
    }
    return -1;
}

// With brackets of 100, 200 and 300 and a previous score of 150, a score of 250 is a new rank,
// since index 1 is above 0, but 180 is not.
bool LeaderboardHelper::IsNewRank(int score)
{
    if (!*m_RankBracketsAscending || score < *m_PrevServerScore)
        return false;
    return RankIndexOf(score) > RankIndexOf(*m_PrevServerScore);
}

// Measures from the better of the two scores. With brackets of 100, 200 and 300, a previous score
// of 150 and a score of 120, the value is 150, its index 0, and the answer 200 - 150 = 50.
int LeaderboardHelper::GetScoreToNextRank(int score)
{
    if (!*m_RankBracketsAscending)
        return -1;
    const std::vector<int>& brackets = **m_RankBracketsAscending;
    const int value = std::max(score, *m_PrevServerScore);
    const int index = RankIndexOf(value);
    // The cast keeps the comparison signed. Against an unsigned size, the index -1 of a score
    // below the first bracket would become huge, and the distance to that bracket would be lost.
    return index < int(brackets.size()) - 1 ? brackets[size_t(index + 1)] - value : -1;
}

}  // namespace grumm
