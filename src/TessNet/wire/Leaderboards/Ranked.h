/*
 * Carries leaderboards divided into brackets: a request names a board by its key, and the reply
 * nests the entries inside one LeaderboardRank for each bracket.
 */
#pragma once

#include "TessNet/wire/Leaderboards/Standard.h"

// Tables split into brackets.
namespace TessNetClient::Leaderboards::Ranked {

struct LeaderboardRank : TessNetObject {
    List<Shared<Standard::LeaderboardEntry>> Entries;
    int RankIndex = 0;
    int RankBoundary = 0;  // the score that bounds the bracket
    WIRE(TessNetObject, Entries, RankIndex, RankBoundary);
};

// Adds no field of its own to the plain request, so the class itself is what tells the two apart.
struct GetRankedLeaderboard : Standard::GetLeaderboard {
    WIRE(Standard::GetLeaderboard);
};

struct GetRankedLeaderboardResponse : TessNetResponse {
    List<Shared<LeaderboardRank>> Ranks;
    WIRE(TessNetResponse, Ranks);
};

struct GetRanksList : TessNetRequest {
    Text LeaderboardKey;
    WIRE(TessNetRequest, LeaderboardKey);
};

struct GetRanksListResponse : TessNetResponse {
    // Bare numbers, without the entries that a LeaderboardRank holds.
    List<int> Ranks;  // the boundaries
    int OwnScore = 0;
    WIRE(TessNetResponse, Ranks, OwnScore);
};

struct RankedLeaderboardNotReady : TessNetError {
    WIRE(TessNetError);
};

}  // namespace TessNetClient::Leaderboards::Ranked
