#include "engine/device/Notifier.h"
#include "engine/device/Plugins.h"
#include "services/localisation/LocalisationManager.h"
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

    // Without the weekly hunt's, those of the daily reminders.
    std::vector<std::string> Times(bool withHunts = true) const
    {
        const std::string huntTexts[] = {Localise("Hunt_NewWeek"), Localise("Hunt_FinalWeek"),
                                         Localise("Hunt_Notification_Ending")};
        std::vector<std::string> times;
        for (const auto& [id, notification] : scheduled) {
            if (withHunts || std::ranges::count(huntTexts, notification.text) == 0)
                times.push_back(notification.showTime.ToString("d HH:mm"));
        }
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
    // Then the hunt's weeks to come, and four of the hunts after it.
    EXPECT_THAT(phone.Times(), ElementsAre("2 08:55", "3 20:00", "4 08:55", "4 20:00", "7 08:55", "8 08:55", "15 08:55",
                                           "22 08:55", "26 08:55", "24 08:55", "21 08:55", "19 08:55"));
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

// The reminders planned on leaving the game, by the local time of day (the date is the 1st): the daily word's in the
// evening of today, the day after tomorrow and the day after that, the come-back ones in the morning of days 1, 3, 6.
TEST_F(Notifications, ThePlanOfADayIsPinnedByTheHourOfLeaving)
{
    struct Case {
        int utcOffsetSeconds;  // the clock stands at 12:00 UTC
        std::vector<std::string> times;
    };
    const std::vector<Case> cases{
        {-6 * 3600, {"1 20:00", "2 08:55", "3 20:00", "4 08:55", "4 20:00", "7 08:55"}},  // 06:00
        {8 * 3600, {"1 20:00", "2 08:55", "3 20:00", "4 08:55", "4 20:00", "7 08:55"}},   // 20:00, just in time
        {8 * 3600 + 60, {"2 08:55", "3 20:00", "4 08:55", "4 20:00", "7 08:55"}},         // 20:01, too late
        {11 * 3600 + 59 * 60, {"2 08:55", "3 20:00", "4 08:55", "4 20:00", "7 08:55"}},   // 23:59
    };
    Phone phone;
    const Host::Provision<Notifier> provision(phone);
    Boot();
    Settle();
    for (const Case& each : cases) {
        host.clock.SetUtcOffsetSeconds(each.utcOffsetSeconds);
        host.SetFocus(*world, false);
        EXPECT_EQ(phone.Times(false), each.times) << each.utcOffsetSeconds;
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
