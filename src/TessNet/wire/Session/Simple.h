#pragma once

#include "TessNet/model/Messages.h"

// Signing in with the device's anonymous identifier.
namespace TessNetClient::Session::Simple {

struct SimpleSignIn : TessNetRequest {
    SimpleSignIn() = default;
    explicit SimpleSignIn(Text identifier) : Identifier(std::move(identifier)) {}

    Text Identifier;
    bool IsFirstUseOfIdentifier = false;
    WIRE(TessNetRequest, Identifier, IsFirstUseOfIdentifier);
};

struct SimpleSignInResponse : TessNetSession {
    Text NewIdentifier;  // when present, the device must adopt it
    WIRE(TessNetSession, NewIdentifier);
};

struct SimpleSignOut : TessNetRequest {
    WIRE(TessNetRequest);
};

}  // namespace TessNetClient::Session::Simple
