/*
 * A gift leaves as a request and is represented as a user bulletin, with its type and quantity in
 * both.
 */
#pragma once

#include "TessNet/wire/Bulletin/Core.h"
#include "TessNet/wire/UserAccount/Common.h"

// Gifts between players.
namespace TessNetClient::GrummRumble2::Gifting {

using Bulletin::Core::UserBulletin;

struct GiftBulletin : UserBulletin {
    Text GiftType;
    int Quantity = 0;
    // The sender's record, beside the identifier that UserBulletin already holds.
    Shared<UserAccount::Common::BasicSocialUserInformation> Sender;
    WIRE(UserBulletin, GiftType, Quantity, Sender);
};

struct SendGift : TessNetRequest {
    Text GiftType;
    int Quantity = 0;
    Text TargetIdentifier;
    WIRE(TessNetRequest, GiftType, Quantity, TargetIdentifier);
};

}  // namespace TessNetClient::GrummRumble2::Gifting
