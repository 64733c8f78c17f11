/*
 * Adds the id of a challenge to the standard leaderboard messages, whose other fields work as they
 * do there.
 */
#pragma once

#include "TessNet/wire/Leaderboards/Standard.h"

// The table of one event challenge.
namespace TessNetClient::GrummRumble2::EventChallengeLeaderboards {

struct GetChallengeLeaderboard : Leaderboards::Standard::GetLeaderboard {
    // No constructor asks for it, so set it before sending, or the request goes out with 0.
    int ChallengeId = 0;
    WIRE(Leaderboards::Standard::GetLeaderboard, ChallengeId);
};

struct GetChallengeLeaderboardResponse : Leaderboards::Standard::GetLeaderboardResponse {
    int FirstEntryPosition = 0;
    WIRE(Leaderboards::Standard::GetLeaderboardResponse, FirstEntryPosition);
};

// Repeats the id because it has a different base from the request above.
struct SubmitChallengeLeaderboardEntry : Leaderboards::Standard::SubmitScore {
    int ChallengeId = 0;
    WIRE(Leaderboards::Standard::SubmitScore, ChallengeId);
};

}  // namespace TessNetClient::GrummRumble2::EventChallengeLeaderboards
