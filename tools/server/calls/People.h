#pragma once

#include "TessNet/wire/UserAccount/Common.h"
#include "server/Backend.h"

namespace grumm::server {

using SocialUser = Shared<TessNetClient::UserAccount::Common::BasicSocialUserInformation>;

// A player as others see them. The identifier is a public one, never that of the sign-in.
SocialUser DescribePlayer(int64_t player);

// An entry of friends.json. These made-up people are every player's friends.
struct Friend {
    // The entry's number under that key, or 0.
    int Number(std::string_view key) const;

    SocialUser user;
    Json entry;
};

std::vector<Friend> ReadFriends(const Shelf& shelf);

}  // namespace grumm::server
