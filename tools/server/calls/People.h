#pragma once

#include "TessNet/wire/UserAccount/Common.h"
#include "server/Backend.h"

namespace grumm::server {

using SocialUser = Shared<TessNetClient::UserAccount::Common::BasicSocialUserInformation>;

// A player as everybody sees them, themselves included. The identifier is a public one, never that of the sign-in;
// the name is that of the player's social account, or a made-up one until they link one.
SocialUser DescribePlayer(Database& database, int64_t player);

// A friend: an entry of friends.json, whose made-up people are every player's friends, or another player. Players who
// have linked a social account are friends of each other, and their entry holds their best on each board.
struct Friend {
    // The entry's number under that key, or 0.
    int Number(std::string_view key) const;

    SocialUser user;
    Json entry;
    int64_t player = 0;  // 0 for a made-up one
};

std::vector<Friend> ReadFriends(const Shelf& shelf);
// The made-up friends, and the other linked players when the caller has linked an account too.
std::vector<Friend> FriendsOf(const Backend::Call& call);
// The runs that a player has sent a score for.
int64_t RunsOf(Database& database, int64_t player);

}  // namespace grumm::server
