#pragma once

#include "services/notifications/NotificationMgr.h"

namespace grumm {

// One planned notification, at a local time so many days from today.
struct GrummNotificationData {
    GrummNotificationData() = default;
    GrummNotificationData(int priority, int dayOffset, int hour, int minute, std::string message);
    // Throws unless the time says whether it is local or UTC.
    GrummNotificationData(int priority, DateTime time, std::string message);

    int GetTotalMinutesOffset() const { return (dayOffset * 24 + localHour) * 60 + localMinute; }

    int priority = 0;
    std::string message;
    int dayOffset = 0;
    int localHour = 0;
    int localMinute = 0;
};

// A plan in the order of time, with at most one notification in any minute.
class GrummNotificationCollection {
public:
    // Only a higher priority takes a minute that is taken.
    bool TryAdd(GrummNotificationData data);
    const std::vector<GrummNotificationData>& GetArray() const { return m_Data; }

private:
    std::vector<GrummNotificationData> m_Data;
};

// The game's reminders: of the daily word in the evening, to come back in the morning, and what others contribute.
class GrummNotificationMgr : public QuillNotifications::NotificationMgr {
    TYPE(GrummNotificationMgr, QuillNotifications::NotificationMgr);

public:
    static constexpr int kPriority_Hunt_StartingWeek = 0;
    static constexpr int kPriority_Hunt_EndingWeek = 1;
    static constexpr int kPriority_Sales_MidwayNotifications = 10;
    static constexpr int kPriority_Sales_End = 11;
    static constexpr int kPriority_Sales_Start = 12;
    static constexpr int kPriority_CraftingComplete = 20;

    struct IdleNotificationData {
        RECORD(IdleNotificationData);
        std::vector<int> days;
        std::vector<std::string> textIds;
    };

    static Ref<GrummNotificationMgr> Instance() { return NotificationMgr::Instance().As<GrummNotificationMgr>(); }

    void DebugCreateLocalNotifications() { CreateLocalNotifications(); }

    // Contributors add to the plan: at the morning's hour and minute, or at times of their own.
    using AddNotifications = Event<GrummNotificationCollection&, int, int>;
    AddNotifications OnIdleNotificationCreate;
    Event<GrummNotificationCollection&> OnLocalNotificationsCreate;

private:
    void OnFirstFrame() override;
    void CreateLocalNotifications() override;
    void PlanDailyWord(GrummNotificationCollection& plan) const;
    void PlanComingBack(GrummNotificationCollection& plan) const;

    bool debugNotification = false;
    int idleHour = 8;
    int idleMinute = 55;
    std::vector<IdleNotificationData> idleNotificationData;
    std::vector<int> challengeDays{2, 3};  // besides today
    int challengeHour = 20;
    int challengeMinute = 0;
    std::vector<std::string> dailyChallengeTextIds;
};

}  // namespace grumm
