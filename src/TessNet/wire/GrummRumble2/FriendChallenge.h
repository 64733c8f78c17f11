/*
 * Carries a dare from proposal to acknowledgement. A proposal names a leaderboard, a result and a
 * target; the list of challenges then gives each dare its ChallengeId, which the attempt, the
 * completion and the acknowledgement send back. Both the leaderboard and the state travel as the
 * names of enum values.
 */
#pragma once

#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"

// One player's dare to another to beat a result.
namespace TessNetClient::GrummRumble2::FriendChallenge {

// FriendChallenge holds the name and not the number, so renaming a value changes the text to
// compare with, while reordering the values does not.
ENUM(ChallengeState, Waiting, Attempted, ChallengerWon, ChallengerLost, Acknowledged);

struct FriendChallenge : TessNetObject {
    int64_t ChallengeId = 0;
    Shared<UserAccount::Common::BasicSocialUserInformation> Challenger;
    Shared<UserAccount::Common::BasicSocialUserInformation> Challengee;
    Text LeaderboardType;  // a LeaderboardType's name
    int Result = 0;        // to be beaten
    Text State;            // a ChallengeState's name
    WIRE(TessNetObject, ChallengeId, Challenger, Challengee, LeaderboardType, Result, State);
};

struct GetFriendChallenges : TessNetRequest {
    WIRE(TessNetRequest);
};

struct GetFriendChallengesResponse : TessNetResponse {
    List<Shared<FriendChallenge>> FriendChallenges;
    WIRE(TessNetResponse, FriendChallenges);
};

struct ProposeFriendChallenge : TessNetRequest {
    // The only way to build a proposal from its values, and it demands all three. The enum is
    // turned into text here: BestCoins is sent as "BestCoins".
    ProposeFriendChallenge(LeaderboardOverride::LeaderboardType type, int result, Text targetIdentifier)
        : LeaderboardType(engine::EnumName(type)), Result(result), TargetIdentifier(std::move(targetIdentifier))
    {
    }

    Text LeaderboardType;
    int Result = 0;
    Text TargetIdentifier;
    WIRE(TessNetRequest, LeaderboardType, Result, TargetIdentifier);
};

// Carries no result, since that goes with CompleteFriendChallenge.
struct AttemptFriendChallenge : TessNetRequest {
    AttemptFriendChallenge() = default;
    explicit AttemptFriendChallenge(int64_t challengeId) : ChallengeId(challengeId) {}

    int64_t ChallengeId = 0;
    WIRE(TessNetRequest, ChallengeId);
};

struct CompleteFriendChallenge : TessNetRequest {
    CompleteFriendChallenge() = default;
    // Both parameters are integers, so swapped arguments can still compile; the id comes first.
    CompleteFriendChallenge(int64_t challengeId, int result) : ChallengeId(challengeId), Result(result) {}

    int64_t ChallengeId = 0;
    int Result = 0;
    WIRE(TessNetRequest, ChallengeId, Result);
};

// Names the dare by its id alone; the outcome is not sent again.
struct AcknowledgeCompletedFriendChallenge : TessNetRequest {
    AcknowledgeCompletedFriendChallenge() = default;
    explicit AcknowledgeCompletedFriendChallenge(int64_t challengeId) : ChallengeId(challengeId) {}

    int64_t ChallengeId = 0;
    WIRE(TessNetRequest, ChallengeId);
};

}  // namespace TessNetClient::GrummRumble2::FriendChallenge
