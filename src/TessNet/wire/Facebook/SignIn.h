#pragma once

#include "TessNet/model/Messages.h"

// Linking a social account to the player.
namespace TessNetClient::Facebook::SignIn {

struct ConnectFacebook : TessNetRequest {
    explicit ConnectFacebook(Text userId = {}, Text accessToken = {})
        : UserId(std::move(userId)), AccessToken(std::move(accessToken))
    {
    }

    Text UserId;
    Text AccessToken;
    WIRE(TessNetRequest, UserId, AccessToken);
};

struct ConnectFacebookResponse : TessNetResponse {
    Text NewAccessToken;
    Text DisplayName;
    Text ExistingIdentifier;  // of the player whom the account is linked to
    WIRE(TessNetResponse, NewAccessToken, DisplayName, ExistingIdentifier);
};

struct DisconnectFacebook : TessNetRequest {
    Text UserId;
    WIRE(TessNetRequest, UserId);
};

// The server holds no such link.
struct FacebookRequiresLogin : TessNetError {
    WIRE(TessNetError);
};

}  // namespace TessNetClient::Facebook::SignIn
