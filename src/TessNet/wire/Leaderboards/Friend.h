#pragma once

#include "TessNet/wire/Leaderboards/Standard.h"

// A table of the player's friends alone.
namespace TessNetClient::Leaderboards::Friend {

struct GetFriendLeaderboard : Standard::GetLeaderboard {
    WIRE(Standard::GetLeaderboard);
};

}  // namespace TessNetClient::Leaderboards::Friend
