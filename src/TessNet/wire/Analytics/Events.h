#pragma once

#include "TessNet/model/Messages.h"

// The back end's own analytics sessions and events.
namespace TessNetClient::Analytics::Events {

struct SessionStartRequest : TessNetRequest {
    Text ClientVersion;
    Text ClientPlatform;
    Text UserId;
    int64_t StartTime = 0;
    WIRE(TessNetRequest, ClientVersion, ClientPlatform, UserId, StartTime);
};

struct SessionEndRequest : TessNetRequest {
    Text SessionId;
    int64_t Timestamp = 0;
    WIRE(TessNetRequest, SessionId, Timestamp);
};

struct SessionIdResponse : TessNetResponse {
    Text SessionId;
    WIRE(TessNetResponse, SessionId);
};

struct EventLog : TessNetRequest {
    // Null when the text does not read as an event.
    static Shared<EventLog> FromJson(std::string_view text)
    {
        auto event = std::make_shared<EventLog>();
        return event->TryDeserialise(text) ? event : nullptr;
    }

    Text SessionId;
    Text EventKey;
    int64_t Timestamp = 0;
    Shared<WireMap> Parameters;
    WIRE(TessNetRequest, SessionId, EventKey, Timestamp, Parameters);
};

}  // namespace TessNetClient::Analytics::Events
