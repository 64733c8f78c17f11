#pragma once

#include "Prelude.h"
#include "TessNet/wire/GrummRumble2/EventChallengeLeaderboards.h"
#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"

namespace grumm {

// Fetches leaderboards from the back end for the screens: the friends' best scores and race counts, the weekly ranked
// board, an event challenge's board, and one board of the back end merged with the platform game service's. Every
// request answers once, on the main thread; a failure answers with nothing, which the callers tell from an empty list.
// It also sorts entries and ranks, and answers questions about rank brackets.
class LeaderboardHelper {
public:
    ENUM(LeaderboardScope, Friends, Global, Regional);

    using LeaderboardEntry = TessNetClient::Leaderboards::Standard::LeaderboardEntry;
    using LeaderboardRank = TessNetClient::Leaderboards::Ranked::LeaderboardRank;
    using LeaderboardType = TessNetClient::GrummRumble2::LeaderboardOverride::LeaderboardType;
    using FriendRunCounter = TessNetClient::GrummRumble2::LeaderboardOverride::FriendRunCounter;
    using WeeklyRankedLeaderboardResponse =
        TessNetClient::GrummRumble2::LeaderboardOverride::WeeklyRankedLeaderboardResponse;
    using GetChallengeLeaderboardResponse =
        TessNetClient::GrummRumble2::EventChallengeLeaderboards::GetChallengeLeaderboardResponse;
    using Entries = std::vector<Shared<LeaderboardEntry>>;
    using RunCounts = std::vector<Shared<FriendRunCounter>>;

    using EntriesCallback = Callback<const std::optional<Entries>&>;
    using RunCountsCallback = Callback<const std::optional<RunCounts>&>;
    using RankedCallback = Callback<const Shared<WeeklyRankedLeaderboardResponse>&>;
    using ChallengeLeaderboardDelegate =
        Callback<const Shared<GetChallengeLeaderboardResponse>&, const Shared<TessNetError>&>;
    using LeaderboardContentGenerationDelegate = Callback<const Entries&, LeaderboardType>;

    // The back end's and the game service's board of the players' best scores.
    static constexpr std::string_view kBestScoreBoard = "BestScore";
    // The number of runs against which a friend's race count is shown.
    static constexpr int MaxRunCount = 50;

    static void GetLeaderboardForChallenge(int challengeId, ChallengeLeaderboardDelegate callback, int bufferSize);
    // The friends' entries of the best scores' board.
    static void GetFriendsLeaderboard(bool descending, EntriesCallback callback);
    static void GetRankedLeaderboard(bool descending, RankedCallback callback);
    static void GetFriendsRunCounts(RunCountsCallback callback);
    // The back end's entries and the game service's, in the order in which the two answered, once both have.
    static void AggregateLeaderboardsForType(LeaderboardScope scope, LeaderboardType type,
                                             LeaderboardContentGenerationDelegate callback, int friendBufferSize);

    // Stable: equal scores, and equal indexes, keep their order.
    static Entries& DescendingBubbleSortByResultValue(Entries& entries);
    static std::vector<Shared<LeaderboardRank>>&
    DescendingBubbleSortByRankID(std::vector<Shared<LeaderboardRank>>& ranks);

    static bool IsNewRank(int score);
    // -1 when there are no brackets or the score is in the last one.
    static int GetScoreToNextRank(int score);
    static std::string GetRankName(int) { return {}; }

    // The score thresholds of the ranks, ascending, and the best score that the back end knew; none and -1 until set.
    static void SetRankBrackets(std::vector<int> ascending, int previousServerScore);

private:
    static int RankIndexOf(int score);
};

}  // namespace grumm
