/*
 * Checks what the game hands to the phone when it loses focus, what it withdraws on regaining it,
 * and what it stores and posts meanwhile. Phone stands in for both the notifier and the plugin
 * bridge and keeps the notifications by id. The tests that read a plan provide the phone to the
 * host before booting, let the requests settle, then move the clock and toggle the focus. The
 * phone is declared before its provision, so it is destroyed after it.
 */
#include "TessNet/client/AuthenticatedTessNetter.h"
#include "engine/device/Notifier.h"
#include "engine/device/Plugins.h"
#include "engine/device/Prefs.h"
#include "profile/settings/SettingKeys.h"
#include "services/notifications/ADM.h"
#include "services/notifications/GrummNotificationMgr.h"
#include "services/online/OnlineTest.h"

namespace grumm {
namespace {

using testing::ElementsAre;

struct Phone : Notifier, Plugins {
    void RegisterChannel(const Channel&) override {}
    // The id is dereferenced unchecked, so a notification must have one by now. Sending an id
    // again replaces the earlier entry.
    void Send(const Notification& notification) override { scheduled[*notification.id] = notification; }
    Status StatusOf(int id) const override { return scheduled.contains(id) ? Status::Scheduled : Status::Unknown; }
    void Cancel(int id) override { scheduled.erase(id); }
    Json Call(std::string_view, std::string_view method, const Json::Elements&) override
    {
        // True for this one method and false for the others, whichever plugin is asked.
        return method == "isRegistered";
    }

    std::vector<std::string> Times() const
    {
        std::vector<std::string> times;
        // The map is walked by id, so comparing a whole list of times also pins the order in which
        // ids were given out.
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
        // It differs from the one before in its text alone, so the first to take a time keeps it.
        EXPECT_FALSE(plan.TryAdd({20, 2, 20, 0, "Too late"}));
    });

    host.SetFocus(*world, false);
    // A superset, because the weekly hunts are scheduled as well and are left to the next test.
    EXPECT_THAT(phone.Times(),
                testing::IsSupersetOf({"3/2 08:55", "3/3 20:00", "3/4 08:55", "3/4 20:00", "3/7 08:55"}));
    // Today's 20:00 is past but holds id 0, 3/2 08:55 has id 1, and so day 2 at 20:00 has id 2.
    EXPECT_EQ(phone.scheduled[2].text, "Brewed");
    host.SetFocus(*world, true);
    EXPECT_TRUE(phone.scheduled.empty());

    Restart();
    // Closing the game counts as leaving it: five reminders and seven hunts, without today's. The
    // phone outlives the restart, and the next boot withdraws them.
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
    // Today's reminder goes first because it is planned first; the others do not depend on the
    // hour of leaving.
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
    // A hunt starting at 00:00 UTC on 3/8 starts at 08:01 local for the third case, before 08:55,
    // so 3/8 holds. For the last it starts at 11:59, after 08:55, so the notice moves to 3/9.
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
        // One boot serves all the cases, so the phone must be empty again before the next plan is
        // made.
        host.SetFocus(*world, true);
        EXPECT_TRUE(phone.scheduled.empty());
    }
}

// What the device store keeps of each scheduled notification: its id and its minutes from the planning.
std::vector<std::pair<int, int>> SavedRecords()
{
    std::vector<std::pair<int, int>> records;
    // The stored text is a list whose entries are themselves JSON texts, hence the second parse
    // inside the loop. A text that does not parse is replaced by a default Json.
    const Json list = Json::Parse(Prefs::Get(keys::kLocalNotifications)).value_or(Json());
    for (const Json& entry : list.AsArray()) {
        const Json record = Json::Parse(entry.AsString()).value_or(Json());
        records.emplace_back(int(record["id"].AsInteger()), int(record["minutes"].AsInteger()));
    }
    return records;
}

TEST_F(Notifications, ARecordKeepsItsMinutesOneInThePastIsSkippedAndIdsStartAgainAfterAReturn)
{
    Phone phone;
    const Host::Provision<Notifier> provision(phone);
    Boot();
    Settle();
    const Ref<GrummNotificationMgr> manager = GrummNotificationMgr::Instance();
    host.clock.SetDate(DateTime(2027, 3, 1, 12, 30, 0, DateTime::Kind::Utc));
    host.clock.SetUtcOffsetSeconds(10 * 3600);  // 22:30 local
    manager->ClearLocalNotifications();
    // A time already past gives -1 and uses up no id, so the next call gets 0.
    EXPECT_EQ(manager->CreateNotification("Past", 0, 20, 0), -1);
    EXPECT_EQ(manager->CreateNotification("Tomorrow", 1, 20, 0), 0);
    host.clock.ShiftDate(TimeSpan::FromSeconds(40));  // 22:30:40, 20 seconds before the next minute
    EXPECT_EQ(manager->CreateNotification("Soon", 0, 22, 31), 1);
    manager->SaveNotifications();
    // From 22:30 to 20:00 the next day is 21.5 hours, or 1290 minutes. The 20 seconds left until
    // 22:31 count as 1 minute, not 0.
    EXPECT_EQ(SavedRecords(), (std::vector<std::pair<int, int>>{{0, 1290}, {1, 1}}));
    EXPECT_EQ(phone.scheduled[0].showTime.ToString("M/d HH:mm"), "3/2 20:00");

    // Leaving, coming back and leaving again plans afresh, with the same ids. Today's reminder at 20:00 is past, but
    // it took the id 0.
    manager->ClearLocalNotifications();
    // The ids of each plan are collected separately; had the numbering run on after a return, the
    // two lists would differ.
    std::vector<std::vector<int>> plans;
    for (int leave = 0; leave < 2; ++leave) {
        host.SetFocus(*world, false);
        plans.emplace_back();
        for (const auto& [id, minutes] : SavedRecords())
            plans.back().push_back(id);
        host.SetFocus(*world, true);
        EXPECT_TRUE(SavedRecords().empty()) << leave;
    }
    ASSERT_FALSE(plans[0].empty());
    EXPECT_EQ(plans[0].front(), 1);
    EXPECT_EQ(plans[0], plans[1]);
}

TEST_F(Notifications, EachRegistrationTellsTheBackEndTheLocaleAndTheTimeZone)
{
    host.clock.SetUtcOffsetSeconds(-5 * 3600);
    Boot();
    Settle();
    // Booting has already posted a registration, so the two below are counted from here.
    const int before = TimesPosted("RegisterUserLocale");
    GrummNotificationMgr& manager = *GrummNotificationMgr::Instance();
    // The same locale twice still makes two posts: a repeat is not skipped.
    for (int time = 0; time < 2; ++time)
        manager.RegisterForNotifications(*GameController::tessNetter(), "fr");
    Settle();
    EXPECT_EQ(TimesPosted("RegisterUserLocale"), before + 2);
    // The offset is posted in milliseconds: -5 * 3600 * 1000. Excluding commas keeps the match
    // within the one field.
    EXPECT_THAT(posted, testing::Contains(testing::ContainsRegex("TimeZoneOffset[^,]*-18000000")));
    EXPECT_TRUE(manager.IsRegistered());
    manager.UnregisterForNotifications();
    EXPECT_FALSE(manager.IsRegistered());
}

TEST_F(Notifications, ANoticeComesAfterAStartAndBeforeAnEnd)
{
    using QuillNotifications::NotificationUtils::CalculateNotificationDayOffset;
    // Local midnight expressed in UTC, so the hours added below count from the start of the
    // player's day.
    const DateTime today = DateTime::Today().ToUniversalTime();
    // 34 hours is tomorrow at 10:00. For a start, 08:55 that day is too early, so day 2 is taken,
    // while 12:00 still fits on day 1.
    EXPECT_EQ(CalculateNotificationDayOffset(true, today.AddHours(34), 8, 55), 2);
    EXPECT_EQ(CalculateNotificationDayOffset(true, today.AddHours(34), 12, 0), 1);
    // 79 hours is day 3 at 07:00. For an end, 08:55 that day is too late, so day 2 is taken, while
    // 06:00 still fits on day 3.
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
    // The callback runs for all three texts; the list and the broken text arrive as null.
    EXPECT_THAT(messages, ElementsAre(R"({"a":1})", "null", "null"));
}

}  // namespace
}  // namespace grumm
