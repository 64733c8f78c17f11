#include "engine/device/Notifier.h"
#include "engine/device/Plugins.h"
#include "services/notifications/ADM.h"
#include "services/notifications/GrummNotificationMgr.h"
#include "services/online/OnlineTest.h"

namespace grumm {
namespace {

using testing::ElementsAre;

struct Phone : Notifier, Plugins {
    void RegisterChannel(const Channel&) override {}
    void Send(const Notification& notification) override { scheduled[*notification.id] = notification; }
    Status StatusOf(int id) const override { return scheduled.contains(id) ? Status::Scheduled : Status::Unknown; }
    void Cancel(int id) override { scheduled.erase(id); }
    Json Call(std::string_view, std::string_view method, const Json::Elements&) override
    {
        return method == "isRegistered";
    }

    std::vector<std::string> Times() const
    {
        std::vector<std::string> times;
        for (const auto& [id, notification] : scheduled)
            times.push_back(notification.showTime.ToString("M/d HH:mm"));
        return times;
    }

    std::map<int, Notification> scheduled;
};

using Notifications = OnlineTest;

TEST_F(Notifications, TheyAreScheduledOnLeavingAndWithdrawnOnReturning)
{
    Phone phone;
    const Host::Provision<Notifier> provision(phone);
    host.clock.SetUtcOffsetSeconds(10 * 3600);  // 22:00, so today's reminder is past
    Boot();
    Settle();
    EXPECT_GE(TimesPosted("RegisterUserLocale"), 1);
    const Ref<GrummNotificationMgr> manager = GrummNotificationMgr::Instance();
    manager->OnLocalNotificationsCreate.Subscribe(manager.Get(), [](GrummNotificationCollection& plan) {
        EXPECT_TRUE(plan.TryAdd({20, 2, 20, 0, "Brewed"}));
        EXPECT_FALSE(plan.TryAdd({20, 2, 20, 0, "Too late"}));
    });

    host.SetFocus(*world, false);
    EXPECT_THAT(phone.Times(),
                testing::IsSupersetOf({"3/2 08:55", "3/3 20:00", "3/4 08:55", "3/4 20:00", "3/7 08:55"}));
    EXPECT_EQ(phone.scheduled[2].text, "Brewed");
    host.SetFocus(*world, true);
    EXPECT_TRUE(phone.scheduled.empty());

    Restart();
    EXPECT_EQ(phone.scheduled.size(), 12u);
    Boot();
    EXPECT_TRUE(phone.scheduled.empty());

    GrummNotificationMgr::Instance()->UnregisterForNotifications();
    host.SetFocus(*world, false);
    EXPECT_TRUE(phone.scheduled.empty());
}

// The plan made on leaving the game on the 1st of March, by the local time of day: the daily word's reminders in the
// evening of today (while there is time), the day after tomorrow and the day after that, the come-back ones in the
// morning of days 1, 3 and 6, and the weekly hunt's starts: its coming weeks, and the hunts to come.
TEST_F(Notifications, ThePlanOfADayIsPinnedByTheHourOfLeaving)
{
    const std::vector<std::string> kReminders{"3/2 08:55", "3/3 20:00", "3/4 08:55", "3/4 20:00", "3/7 08:55"};
    const std::vector<std::string> kHunts{"3/8 08:55",  "3/15 08:55", "3/22 08:55", "4/26 08:55",
                                          "5/24 08:55", "6/21 08:55", "7/19 08:55"};
    // East of UTC the hunts, which start at midnight UTC, start after 08:55 local on their first day.
    const std::vector<std::string> kHuntsFarEast{"3/9 08:55",  "3/16 08:55", "3/23 08:55", "4/27 08:55",
                                                 "5/25 08:55", "6/22 08:55", "7/20 08:55"};
    const auto plan = [&](bool today, const std::vector<std::string>& hunts) {
        std::vector<std::string> times;
        if (today)
            times.push_back("3/1 20:00");
        times.insert(times.end(), kReminders.begin(), kReminders.end());
        times.insert(times.end(), hunts.begin(), hunts.end());
        return times;
    };
    struct Case {
        int utcOffsetSeconds;  // the clock stands at 12:00 UTC
        std::vector<std::string> times;
    };
    const std::vector<Case> cases{
        {-6 * 3600, plan(true, kHunts)},                    // 06:00
        {7 * 3600 + 59 * 60, plan(true, kHunts)},           // 19:59, just in time for today's word
        {8 * 3600 + 60, plan(false, kHunts)},               // 20:01, too late
        {11 * 3600 + 59 * 60, plan(false, kHuntsFarEast)},  // 23:59
    };
    Phone phone;
    const Host::Provision<Notifier> provision(phone);
    Boot();
    Settle();
    for (const Case& each : cases) {
        host.clock.SetUtcOffsetSeconds(each.utcOffsetSeconds);
        host.SetFocus(*world, false);
        EXPECT_EQ(phone.Times(), each.times) << each.utcOffsetSeconds;
        host.SetFocus(*world, true);
        EXPECT_TRUE(phone.scheduled.empty());
    }
}

TEST_F(Notifications, ANoticeComesAfterAStartAndBeforeAnEnd)
{
    using QuillNotifications::NotificationUtils::CalculateNotificationDayOffset;
    const DateTime today = DateTime::Today().ToUniversalTime();
    EXPECT_EQ(CalculateNotificationDayOffset(true, today.AddHours(34), 8, 55), 2);
    EXPECT_EQ(CalculateNotificationDayOffset(true, today.AddHours(34), 12, 0), 1);
    EXPECT_EQ(CalculateNotificationDayOffset(false, today.AddHours(79), 8, 55), 2);
    EXPECT_EQ(CalculateNotificationDayOffset(false, today.AddHours(79), 6, 0), 3);
}

TEST_F(Notifications, ThePushBridgeNeedsAPhoneAndPassesOnlyObjects)
{
    EXPECT_FALSE(ADM::IsRegistered());
    Phone phone;
    const Host::Provision<Plugins> provision(phone);
    EXPECT_TRUE(ADM::IsRegistered());

    std::vector<std::string> messages;
    ADM::SetMessageCallback([&](const Json& message) { messages.push_back(message.Dump()); });
    const Ref<ADMReceiver> receiver = SpawnWith<ADMReceiver>("{}");
    for (const char* text : {R"({"a":1})", "[1]", "{"})
        receiver->OnMessage(text);
    EXPECT_THAT(messages, ElementsAre(R"({"a":1})", "null", "null"));
}

}  // namespace
}  // namespace grumm
