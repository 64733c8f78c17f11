/*
 * Connects a player by a user id and a name, answered by a response without fields of its own or
 * by an error for a name already taken.
 */
#pragma once

#include "TessNet/model/Messages.h"

// Signing in by a user name.
namespace TessNetClient::NonSocialNetwork::SignIn {

struct ConnectNonSocial : TessNetRequest {
    // Has to be spelled out, because the constructor below suppresses the implicit one.
    ConnectNonSocial() = default;
    ConnectNonSocial(Text userId, Text username) : UserId(std::move(userId)), Username(std::move(username)) {}

    Text UserId;
    Text Username;
    WIRE(TessNetRequest, UserId, Username);
};

struct ConnectNonSocialResponse : TessNetResponse {
    WIRE(TessNetResponse);
};

struct UserNameAlreadyExists : TessNetError {
    WIRE(TessNetError);
};

}  // namespace TessNetClient::NonSocialNetwork::SignIn
