#pragma once

#include "TessNet/model/Messages.h"

// The heartbeat.
namespace TessNetClient::Vellum::LoadBalancing {

struct GetServerList : TessNetRequest {
    WIRE(TessNetRequest);
};

struct GetServerListResponse : TessNetResponse {
    List<Text> serverList;  // nodes to use beside the seeds
    int64_t dateTime = 0;   // the server's clock, in epoch milliseconds
    WIRE(TessNetResponse, serverList, dateTime);
};

}  // namespace TessNetClient::Vellum::LoadBalancing
