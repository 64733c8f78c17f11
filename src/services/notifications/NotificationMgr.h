#pragma once

#include "base/SingletonComponent.h"
#include "engine/core/DateTime.h"
#include "services/notifications/NotificationPlatform.h"

namespace grumm::QuillNotifications {

// Has reminders shown while the player is away. They are scheduled when the game goes to the background or quits, and
// withdrawn when it is back; their list is kept on the device for that. A subclass says which there are.
class NotificationMgr : public SingletonComponent<NotificationMgr> {
    TYPE(NotificationMgr, SingletonComponent<NotificationMgr>);

public:
    static constexpr const char* kChannel = "grummnotifications";
    static constexpr int kNoId = -1;

    // Nothing is scheduled unless it is registered. Each call tells the back end the language and the time zone.
    void RegisterForNotifications(AuthenticatedTessNetter& sender, std::string_view languageCode);
    void UnregisterForNotifications();
    bool IsRegistered() const { return m_IsRegistered; }

    void ApplicationPause(bool paused);

    // At a local time, so many days from today. Gives the id, which is a fresh one for kNoId; kNoId when that is past.
    int CreateNotification(std::string_view message, int dayOffset, int hour, int minute, int id = kNoId);
    int CreateUniqueNotificationId() { return nextNotificationId++; }
    bool HasCreatedNotitifications() const { return !pendingNotifications.empty(); }
    void ClearLocalNotifications();

    // Entries that are damaged are left out.
    void LoadNotifications();
    void SaveNotifications() const;
    // For developers: clears, and schedules anew.
    void Test();

protected:
    // Calls CreateNotification for each.
    virtual void CreateLocalNotifications() = 0;

    void OnFirstFrame() override;
    void OnQuit() override;

private:
    void Schedule();

    std::vector<std::string> m_GoogleCloudMessagingProjectIds;
    std::vector<NotificationData> pendingNotifications;
    int nextNotificationId = 0;
    std::unique_ptr<INotificationPlatform> m_NotificationPlatform;
    bool m_IsRegistered = false;
};

namespace NotificationUtils {

// In how many days a notice at that local time should show: the first after a start, or the last before an end.
int CalculateNotificationDayOffset(bool isStart, DateTime targetUtc, int hour, int minute);

}  // namespace NotificationUtils

}  // namespace grumm::QuillNotifications
