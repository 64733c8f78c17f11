/*
 * One request, which names the player to poke and adds nothing else, such as a message or a count.
 */
#pragma once

#include "TessNet/model/Messages.h"

// Pokes.
namespace TessNetClient::GrummRumble2::FriendInteraction {

struct PokeFriend : TessNetRequest {
    PokeFriend() = default;
    explicit PokeFriend(Text identifier) : Identifier(std::move(identifier)) {}

    Text Identifier;
    WIRE(TessNetRequest, Identifier);
};

}  // namespace TessNetClient::GrummRumble2::FriendInteraction
