#pragma once

#include "Prelude.h"

namespace grumm {
class AuthenticatedTessNetter;
}

namespace grumm::QuillNotifications {

// The record of one scheduled notification.
struct NotificationData {
    int id = 0;
    int minutes = 1;  // from its creation to its showing
    std::string body;
    std::string title;
    std::optional<std::string> sound;
};

// What differs between the phones' stores.
class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;

    virtual std::string_view Name() const = 0;
    virtual std::string_view DefaultSoundResource() const = 0;
    virtual void ClearLocalNotifications(std::span<const NotificationData> notifications) = 0;
    virtual void CreateLocalNotification(const NotificationData& notification) = 0;
    virtual void RegisterForNotifications(AuthenticatedTessNetter& sender) = 0;
    virtual void UnregisterForNotifications() = 0;
};

// Schedules through the native bridge, where the host has plug-ins. It needs no registration.
class NotificationsGoogle : public INotificationPlatform {
public:
    explicit NotificationsGoogle(std::vector<std::string> projectIds)
        : m_GoogleCloudMessagingProjectIds(std::move(projectIds))
    {
    }

    std::string_view Name() const override { return "NotificationsGoogle"; }
    std::string_view DefaultSoundResource() const override { return "push_notification.mp3"; }
    void ClearLocalNotifications(std::span<const NotificationData> notifications) override;
    void CreateLocalNotification(const NotificationData& notification) override;
    void RegisterForNotifications(AuthenticatedTessNetter&) override {}
    void UnregisterForNotifications() override {}

    // Two lower-case hexadecimal digits a byte.
    static std::string ByteArrayToString(std::span<const uint8_t> bytes);

private:
    // The first call hands the bridge the phone's current activity.
    void CallBridge(std::string_view method, const Json::Elements& arguments);

    std::vector<std::string> m_GoogleCloudMessagingProjectIds;
    std::optional<Json> _currentActivity;
};

class NotificationsAmazon final : public NotificationsGoogle {
public:
    using NotificationsGoogle::NotificationsGoogle;
    std::string_view Name() const override { return "NotificationsAmazon"; }
};

}  // namespace grumm::QuillNotifications
