#pragma once

#include "TessNet/wire/Store/Core.h"

// Codes that a player trades for items.
namespace TessNetClient::Store::RewardCode {

struct RedeemRewardCode : TessNetRequest {
    Text RewardCode;
    WIRE(TessNetRequest, RewardCode);
};

struct RedeemRewardCodeResponse : TessNetResponse {
    List<Shared<Core::StoreItem>> RewardItems;
    WIRE(TessNetResponse, RewardItems);
};

struct NoSuchRewardCode : TessNetError {
    WIRE(TessNetError);
};

}  // namespace TessNetClient::Store::RewardCode
