/*
 * A request with a language code is answered with a country and a continent, each as a code and a
 * name.
 */
#pragma once

#include "TessNet/model/Messages.h"

// Where the caller is.
namespace TessNetClient::GeoIP::GeoLocation {

struct GetRegionInformation : TessNetRequest {
    Text LanguageCode;
    WIRE(TessNetRequest, LanguageCode);
};

struct GetRegionInformationResponse : TessNetResponse {
    // ISO codes do not change with the language, so compare these and not the names.
    Text CountryIsoCode;
    Text CountryLocalisedName;
    Text ContinentIsoCode;
    Text ContinentLocalisedName;
    WIRE(TessNetResponse, CountryIsoCode, CountryLocalisedName, ContinentIsoCode, ContinentLocalisedName);
};

}  // namespace TessNetClient::GeoIP::GeoLocation
