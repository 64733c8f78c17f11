/*
 * Asks for the friends of one account by its user id and gets them as the user records that the
 * account messages define.
 */
#pragma once

#include "TessNet/wire/UserAccount/Common.h"

// The friends of a social account.
namespace TessNetClient::Facebook::Friends {

struct GetFacebookFriends : TessNetRequest {
    GetFacebookFriends() = default;
    // Explicit, so that a Text does not turn into a request unnoticed.
    explicit GetFacebookFriends(Text userId) : UserId(std::move(userId)) {}

    Text UserId;
    WIRE(TessNetRequest, UserId);
};

struct GetFacebookFriendsResponse : TessNetResponse {
    List<Shared<UserAccount::Common::BasicSocialUserInformation>> Friends;
    WIRE(TessNetResponse, Friends);
};

}  // namespace TessNetClient::Facebook::Friends
