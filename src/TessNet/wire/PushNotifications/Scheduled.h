/*
 * Hands the server a batch of messages, each with its own time, or asks it to clear those
 * scheduled.
 */
#pragma once

#include "TessNet/model/Messages.h"

// Push messages that the server sends later.
namespace TessNetClient::PushNotifications::Scheduled {

struct ScheduledNotification : TessNetObject {
    Text MessageToSend;
    int64_t TimeInMilliseconds = 0;
    WIRE(TessNetObject, MessageToSend, TimeInMilliseconds);
};

struct ScheduleNotifications : TessNetRequest {
    List<Shared<ScheduledNotification>> ScheduledNotifications;
    WIRE(TessNetRequest, ScheduledNotifications);
};

// Carries no identifiers, so it has no way to pick out single messages.
struct ClearScheduledNotifications : TessNetRequest {
    WIRE(TessNetRequest);
};

}  // namespace TessNetClient::PushNotifications::Scheduled
