/*
 * Fetches named documents as a map, as text or as a time stamp alone. The replies to the map and
 * the time stamp share TimeStamp and VariationName, while the reply with text has no time stamp.
 */
#pragma once

#include "TessNet/model/Messages.h"

// Named documents of configuration.
namespace TessNetClient::StaticDataAPI::Core {

// Answered by the data when the server's is newer, and otherwise by its time stamp.
struct GetStaticDataRequestIfNewer : TessNetRequest {
    Text DocumentName;
    // The stamp of the copy already held. Left at 0, it makes a document with any positive stamp
    // count as newer, so the data itself is the answer.
    int64_t TimeStamp = 0;
    Text VariationName;
    WIRE(TessNetRequest, DocumentName, TimeStamp, VariationName);
};

struct GetStaticDataRequest : TessNetRequest {
    Text DocumentName;
    WIRE(TessNetRequest, DocumentName);
};

struct GetStaticDataTimeStampRequest : TessNetRequest {
    Text DocumentName;
    WIRE(TessNetRequest, DocumentName);
};

struct GetStaticDataResponse : TessNetResponse {
    // Null until something sets it, unlike an empty map, so test it before reading.
    Shared<WireMap> StaticData;
    int64_t TimeStamp = 0;
    Text VariationName;
    WIRE(TessNetResponse, StaticData, TimeStamp, VariationName);
};

struct GetStaticDataTimeStampResponse : TessNetResponse {
    int64_t TimeStamp = 0;
    Text VariationName;
    WIRE(TessNetResponse, TimeStamp, VariationName);
};

struct GetStaticDocumentRequest : TessNetRequest {
    Text DocumentName;
    WIRE(TessNetRequest, DocumentName);
};

struct GetStaticDocumentResponse : TessNetResponse {
    Text DocumentText;
    Text VariationName;
    WIRE(TessNetResponse, DocumentText, VariationName);
};

}  // namespace TessNetClient::StaticDataAPI::Core
