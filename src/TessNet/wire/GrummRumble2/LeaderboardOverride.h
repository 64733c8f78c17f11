/*
 * Gives the general leaderboard messages types of the game's own, some with extra fields and some
 * with none. Beside them stand two further exchanges: last week's rank, and the races of friends,
 * which are first counted and then collected by identifier.
 */
#pragma once

#include "TessNet/wire/Leaderboards/Friend.h"
#include "TessNet/wire/Leaderboards/Ranked.h"
#include "engine/core/Enum.h"

// The game's own variants of the leaderboard calls.
namespace TessNetClient::GrummRumble2::LeaderboardOverride {

// A value's name is the leaderboard's key.
ENUM(LeaderboardType, BestCoins, BestScore, BestDistance);

// Code that handles the base entry can take this one as well, but sees the medal only after a
// cast.
struct DecoratedLeaderboardEntry : Leaderboards::Standard::LeaderboardEntry {
    Text MedalType;  // "Platinum", "Gold", "Silver" or "Bronze"
    WIRE(Leaderboards::Standard::LeaderboardEntry, MedalType);
};

// Has the name of its base, so inside this namespace a bare SubmitScore means this type and the
// base needs its full path.
struct SubmitScore : Leaderboards::Standard::SubmitScore {
    WIRE(Leaderboards::Standard::SubmitScore);
};

struct GetFriendLeaderboard : Leaderboards::Friend::GetFriendLeaderboard {
    WIRE(Leaderboards::Friend::GetFriendLeaderboard);
};

struct GetRankedLeaderboard : Leaderboards::Ranked::GetRankedLeaderboard {
    WIRE(Leaderboards::Ranked::GetRankedLeaderboard);
};

// Can be passed wherever the general ranked response is expected; the week is then out of sight.
struct WeeklyRankedLeaderboardResponse : Leaderboards::Ranked::GetRankedLeaderboardResponse {
    int WeekNumber = 0;
    int64_t CurrentWeekEndTime = 0;
    WIRE(Leaderboards::Ranked::GetRankedLeaderboardResponse, WeekNumber, CurrentWeekEndTime);
};

struct GetRanksList : Leaderboards::Ranked::GetRanksList {
    WIRE(Leaderboards::Ranked::GetRanksList);
};

// Names no week, so the response has to say in WeekNumber which one its rank belongs to.
struct GetLastWeeksLeaderboardRank : TessNetRequest {
    WIRE(TessNetRequest);
};

struct GetLastWeeksLeaderboardRankResponse : TessNetResponse {
    int Rank = 0;
    int WeekNumber = 0;
    int OldScore = 0;
    WIRE(TessNetResponse, Rank, WeekNumber, OldScore);
};

struct FriendRunCounter : TessNetObject {
    Shared<UserAccount::Common::BasicSocialUserInformation> User;
    int Count = 0;  // races that the player has not yet collected
    WIRE(TessNetObject, User, Count);
};

struct GetFriendRaceCounts : TessNetRequest {
    WIRE(TessNetRequest);
};

struct GetFriendRaceCountsResponse : TessNetResponse {
    List<Shared<FriendRunCounter>> FriendCounters;
    WIRE(TessNetResponse, FriendCounters);
};

// Takes a list, so that one call can collect from several friends. It sends no counts, only whose
// races are collected.
struct CollectFriendRaceCount : TessNetRequest {
    List<Text> Identifiers;
    WIRE(TessNetRequest, Identifiers);
};

}  // namespace TessNetClient::GrummRumble2::LeaderboardOverride
