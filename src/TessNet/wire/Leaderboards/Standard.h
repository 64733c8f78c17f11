#pragma once

#include "TessNet/wire/UserAccount/Common.h"

// Plain tables of scores.
namespace TessNetClient::Leaderboards::Standard {

struct LeaderboardEntry : TessNetObject {
    Shared<UserAccount::Common::BasicSocialUserInformation> User;
    int Score = 0;
    bool IsMe = false;
    WIRE(TessNetObject, User, Score, IsMe);

    engine::Ref<engine::Texture> Picture;  // put here by the screens; never on the wire
};

struct GetLeaderboard : TessNetRequest {
    Text LeaderboardKey;
    int UserBuffer = 0;      // rows wanted around the player's own
    bool Ascending = false;  // a lower score ranks higher
    WIRE(TessNetRequest, LeaderboardKey, UserBuffer, Ascending);
};

struct GetLeaderboardResponse : TessNetResponse {
    List<Shared<LeaderboardEntry>> Entries;
    int PersonalPositionEstimate = 0;
    WIRE(TessNetResponse, Entries, PersonalPositionEstimate);
};

struct SubmitScore : TessNetRequest {
    int Score = 0;
    Text LeaderboardKey;
    bool Ascending = false;
    WIRE(TessNetRequest, Score, LeaderboardKey, Ascending);
};

}  // namespace TessNetClient::Leaderboards::Standard
