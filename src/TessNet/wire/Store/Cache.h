#pragma once

#include "TessNet/model/Messages.h"

// Which revision of the catalogue the server holds.
namespace TessNetClient::Store::Cache {

struct GetStoreDataVersion : TessNetRequest {
    WIRE(TessNetRequest);
};

struct GetStoreDataVersionResponse : TessNetResponse {
    int RevisionNumber = 0;
    int CriticalVersion = 0;  // a client reads no data above the level that it shipped with
    WIRE(TessNetResponse, RevisionNumber, CriticalVersion);
};

}  // namespace TessNetClient::Store::Cache
