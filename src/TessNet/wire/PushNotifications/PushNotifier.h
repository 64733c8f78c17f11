/*
 * Builds the two requests that tell the server where to send push messages, one of which also
 * carries a language code.
 */
#pragma once

#include "TessNet/model/Messages.h"
#include "engine/core/Enum.h"

// Registering a device for push messages.
namespace TessNetClient::PushNotifications::PushNotifier {

ENUM(PushNotificationPlatform, Apple, GoogleCloud, Amazon);

struct RegisterDevice : TessNetRequest {
    // The platform travels as the text of its enumerator, so Apple is sent by that name and
    // renaming an enumerator changes the message. With no default constructor, a request cannot be
    // made without a platform.
    RegisterDevice(Text deviceId, PushNotificationPlatform platform)
        : DeviceId(std::move(deviceId)), Platform(engine::EnumName(platform))
    {
    }

    Text DeviceId;
    Text Platform;
    WIRE(TessNetRequest, DeviceId, Platform);
};

struct RegisterDeviceAnonymous : TessNetRequest {
    RegisterDeviceAnonymous(Text deviceId, Text languageCode, PushNotificationPlatform platform)
        : DeviceId(std::move(deviceId)), LanguageCode(std::move(languageCode)), Platform(engine::EnumName(platform))
    {
    }

    Text DeviceId;
    Text LanguageCode;
    Text Platform;
    WIRE(TessNetRequest, DeviceId, LanguageCode, Platform);
};

}  // namespace TessNetClient::PushNotifications::PushNotifier
