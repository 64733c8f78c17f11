#pragma once

#include "TessNet/model/Messages.h"

// The word of the day.
namespace TessNetClient::GrummRumble2::DailyChallenge {

struct DailyChallengeRequest : TessNetRequest {
    int64_t TimeZoneOffset = 0;  // local time minus UTC, in milliseconds
    WIRE(TessNetRequest, TimeZoneOffset);
};

struct DailyChallengeResponse : TessNetResponse {
    int DayOfYear = 0;
    Text DailyWord;
    int SecondsRemaining = 0;
    WIRE(TessNetResponse, DayOfYear, DailyWord, SecondsRemaining);
};

}  // namespace TessNetClient::GrummRumble2::DailyChallenge
