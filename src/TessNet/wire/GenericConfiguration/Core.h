/*
 * The request names no key, so the answer is one map from which the caller picks its values.
 */
#pragma once

#include "TessNet/model/Messages.h"

// Configuration values by key.
namespace TessNetClient::GenericConfiguration::Core {

struct GetGenericConfiguration : TessNetRequest {
    WIRE(TessNetRequest);
};

struct GetGenericConfigurationResponse : TessNetResponse {
    Shared<WireMap> Elements;
    WIRE(TessNetResponse, Elements);
};

}  // namespace TessNetClient::GenericConfiguration::Core
