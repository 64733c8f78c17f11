/*
 * A request without arguments is answered with a switch, a limit on advert views and the prizes,
 * each with a probability and a range of quantities.
 */
#pragma once

#include "TessNet/model/Messages.h"

// The server's table of mystery-box prizes.
namespace TessNetClient::GrummRumble2::MysteryBox {

struct MysteryBoxPrize : TessNetObject {
    Text prizeName;
    double probability = 0;
    int quantityMin = 0;
    int quantityMax = 0;
    WIRE(TessNetObject, prizeName, probability, quantityMin, quantityMax);
};

struct MysteryBoxRequest : TessNetRequest {
    WIRE(TessNetRequest);
};

struct MysteryBoxResponse : TessNetResponse {
    // False until a reply sets it, so a response built by default reads as disabled.
    bool IsEnabled = false;
    int MaxAdViews = 0;
    List<Shared<MysteryBoxPrize>> PrizeList;
    WIRE(TessNetResponse, IsEnabled, MaxAdViews, PrizeList);
};

}  // namespace TessNetClient::GrummRumble2::MysteryBox
