#pragma once

#include "TessNet/model/Messages.h"

// The player's language and time zone, and texts that the server holds.
namespace TessNetClient::Localisation::Core {

struct RegisterUserLocale : TessNetRequest {
    int64_t TimeZoneOffset = 0;  // local time minus UTC, in milliseconds
    Text LanguageCode;
    WIRE(TessNetRequest, TimeZoneOffset, LanguageCode);
};

struct GetLocalisedStrings : TessNetRequest {
    List<Text> StringNames;
    Text LanguageCode;
    WIRE(TessNetRequest, StringNames, LanguageCode);
};

struct GetLocalisedStringsResponse : TessNetResponse {
    List<Text> StringNames;
    List<Text> Values;
    WIRE(TessNetResponse, StringNames, Values);
};

}  // namespace TessNetClient::Localisation::Core
