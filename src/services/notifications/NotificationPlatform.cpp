/*
 * Schedules and cancels notifications on Android by calling a native bridge class through the
 * host's plug-ins. Both public operations go through CallBridge, which hands the bridge the
 * current activity before the first method call. Without plug-ins, a call does nothing.
 */
#include "services/notifications/NotificationPlatform.h"

#include "engine/core/Host.h"
#include "engine/device/Plugins.h"

namespace grumm::QuillNotifications {
namespace {

constexpr std::string_view kBridge = "com.quillwort.localnotifications.AndroidNativeBridge";
// The host's Android player, which knows the activity that the game runs in.
constexpr std::string_view kPlayer = "com.quillwort.engine.Player";

// A missing sound becomes a null argument, so the bridge still receives five arguments.
Json SoundOf(const NotificationData& notification)
{
    return notification.sound ? Json(*notification.sound) : Json();
}

}  // namespace

void NotificationsGoogle::CallBridge(std::string_view method, const Json::Elements& arguments)
{
    Plugins* plugins = Host::Find<Plugins>();
    if (!plugins)
        return;
    try {
        // The activity is kept after the first fetch. If the fetch throws, nothing is kept and the
        // next call tries again.
        if (!_currentActivity) {
            _currentActivity = plugins->Call(kPlayer, "currentActivity", {});
            Log::Warning("Attempting to set main activity for AndroidNative Bridge");
            plugins->Call(kBridge, "SetMainActivity", {*_currentActivity});
        }
        plugins->Call(kBridge, method, arguments);
    } catch (const std::exception& fault) {
        // The exception ends here, so one failed cancellation doesn't stop ClearLocalNotifications
        // from going on to the next entry.
        Log::Error(fault.what());
    }
}

// The bridge takes title and body in one order here, and in the other below.
void NotificationsGoogle::ClearLocalNotifications(std::span<const NotificationData> notifications)
{
    for (const NotificationData& each : notifications)
        CallBridge("CancelNotification", {each.id, each.minutes, each.body, each.title, SoundOf(each)});
}

void NotificationsGoogle::CreateLocalNotification(const NotificationData& notification)
{
    CallBridge("ScheduleNotification",
               {notification.id, notification.minutes, notification.title, notification.body, SoundOf(notification)});
}

std::string NotificationsGoogle::ByteArrayToString(std::span<const uint8_t> bytes)
{
    std::string text;
    // The zero padding keeps two digits for small values: the bytes 10 and 255 give "0aff".
    for (const uint8_t byte : bytes)
        text += fmt::format("{:02x}", byte);
    return text;
}

}  // namespace grumm::QuillNotifications
