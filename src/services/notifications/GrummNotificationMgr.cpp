/*
 * Plans the game's local notifications and hands them to the base class to be scheduled.
 * CreateLocalNotifications fills a collection with the daily word and coming-back reminders, lets
 * subscribers of the two events add theirs, and then creates what is left. The collection settles
 * clashes, so that one notification remains for any minute. The pause callback of GameController
 * starts this through ApplicationPause.
 */
#include "services/notifications/GrummNotificationMgr.h"

#include "base/random/RandomUtils.h"
#include "debugconsole/Starwick.h"
#include "engine/core/Host.h"
#include "engine/device/Application.h"
#include "engine/device/Notifier.h"
#include "game/GameController.h"
#include "game/dailyword/LetterPickupManager.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {
namespace {

constexpr int kReminderPriority = -1;

// Deals texts in a random order, and shuffles again when all have been used.
class RandomTextSelector {
public:
    // Starting at the end makes the first request shuffle.
    explicit RandomTextSelector(std::vector<std::string> ids) : textIds(std::move(ids)), id(textIds.size()) {}

    std::optional<std::string> GetNextTextId()
    {
        // With no texts, id and size are both 0, so without this test the code below would read
        // past the end.
        if (textIds.empty())
            return std::nullopt;
        if (id == textIds.size()) {
            Random_Shuffle::Shuffle(textIds);
            id = 0;
        }
        return textIds[id++];
    }

    // Empty when there are no texts.
    std::string GetNextTextLocalised()
    {
        const std::optional<std::string> next = GetNextTextId();
        return next ? Localise(*next) : std::string();
    }

private:
    std::vector<std::string> textIds;
    size_t id;
};

// This goes straight to the notifier, outside the plan, so it does not enter the list of pending
// notifications.
void SendTestNotification(Notifier& notifier)
{
    notifier.RegisterChannel({"debug", "Debug channel", "Debug Notifications"});
    Notifier::Notification test;
    test.channel = "debug";
    test.title = "1 MINUTE TEST NOTIFICATION!";
    test.text = "it is one minute since something happened";
    test.showTime = DateTime::Now().AddMinutes(1);
    notifier.Send(test);
}

}  // namespace

GrummNotificationData::GrummNotificationData(int rank, int days, int hour, int minute, std::string text)
    : priority(rank), message(std::move(text)), dayOffset(days), localHour(hour), localMinute(minute)
{
}

GrummNotificationData::GrummNotificationData(int rank, DateTime time, std::string text)
    : priority(rank), message(std::move(text))
{
    // Without a kind, the conversion to local time below would have no defined starting point.
    if (time.GetKind() == DateTime::Kind::Unspecified)
        throw std::invalid_argument("Expected date time kind to be specified, local or UTC");
    const DateTime local = time.ToLocalTime();
    // Counts calendar days and not spans of 24 hours: at 23:00, a time of 01:00 the next morning
    // is day 1.
    dayOffset = (local.Date() - DateTime::Today()).Days();
    localHour = local.Hour();
    localMinute = local.Minute();
}

bool GrummNotificationCollection::TryAdd(GrummNotificationData data)
{
    // The slot is in minutes from today's midnight: day 1 at 20:00 is (24 + 20) * 60 = 2640.
    const int slot = data.GetTotalMinutesOffset();
    // The search needs m_Data sorted by slot, and inserting at the place it finds keeps it so.
    const auto place = std::ranges::lower_bound(m_Data, slot, {}, &GrummNotificationData::GetTotalMinutesOffset);
    if (place == m_Data.end() || place->GetTotalMinutesOffset() != slot) {
        m_Data.insert(place, std::move(data));
        return true;
    }
    // At equal priority the one already there stays, so the order of adding decides.
    if (place->priority < data.priority) {
        *place = std::move(data);
        return true;
    }
    Starwick::LogWarning(Format("[NotificationMgr] Notification ignored because a notification with higher priority "
                                "wants to show at the same time.\n High priority:'{0}'\n Ignored:'{1}'",
                                place->message, data.message),
                         Application::IsEditor());
    return false;
}

DESCRIBE(GrummNotificationMgr::IdleNotificationData)
{
    FIELD(days);
    FIELD(textIds);
}

DESCRIBE(GrummNotificationMgr)
{
    FIELD(debugNotification);
    FIELD(idleHour);
    FIELD(idleMinute);
    FIELD(idleNotificationData);
    FIELD(challengeDays);
    FIELD(challengeHour);
    FIELD(challengeMinute);
    FIELD(dailyChallengeTextIds);
    METHOD(DebugCreateLocalNotifications);
}

void GrummNotificationMgr::OnFirstFrame()
{
    Super::OnFirstFrame();
    // The console's switch changes the field directly, and the next planning reads it.
    Starwick::AddToggle(-1, "Debug Local Notifications", debugNotification,
                        Callback<bool>(this, [this](bool on) { debugNotification = on; }));
    GameController::Instance()->PauseCallback.Subscribe(this, [this](bool paused) { ApplicationPause(paused); });
}

void GrummNotificationMgr::CreateLocalNotifications()
{
    Starwick::Log("[LocalNotifications] Adding notifications");
    Notifier* notifier = Host::Find<Notifier>();
    if (notifier && debugNotification)
        SendTestNotification(*notifier);

    GrummNotificationCollection plan;
    PlanDailyWord(plan);
    PlanComingBack(plan);
    // Reminders of this class have priority -1, so any contributor's of 0 or more takes the minute
    // from them, whichever came first.
    OnIdleNotificationCreate.Raise(plan, idleHour, idleMinute);
    OnLocalNotificationsCreate.Raise(plan);

    // The channel is registered before the loop sends notifications that name it.
    if (notifier)
        notifier->RegisterChannel({kChannel, "grumm notification channel", "Grumm Notifications"});
    // The plan may hold times that have passed, such as today's 20:00 reminder at 21:00;
    // CreateNotification drops those.
    for (const GrummNotificationData& each : plan.GetArray())
        CreateNotification(each.message, each.dayOffset, each.localHour, each.localMinute,
                           CreateUniqueNotificationId());
}

void GrummNotificationMgr::PlanDailyWord(GrummNotificationCollection& plan) const
{
    // One selector serves all the days, so texts repeat only when they run out: with three texts,
    // days 0, 2 and 3 each get a different one.
    RandomTextSelector texts(dailyChallengeTextIds);
    const auto remind = [&](int day) {
        plan.TryAdd({kReminderPriority, day, challengeHour, challengeMinute, texts.GetNextTextLocalised()});
    };
    if (!LetterPickupManager::Instance()->TodayComplete())
        remind(0);
    for (const int day : challengeDays) {
        // Today is handled above, depending on whether the word is complete. A day 0 in the list
        // would bring the reminder even after that, so it is logged and skipped, as are negative
        // days.
        if (day >= 1)
            remind(day);
        else
            Log::Error("[LocalNotifications] The data in LocalNotificationMgr should not have day 0 included for "
                       "Challenge days, as these are included by default.");
    }
}

void GrummNotificationMgr::PlanComingBack(GrummNotificationCollection& plan) const
{
    for (const IdleNotificationData& group : idleNotificationData) {
        // Each group deals from its own texts, separately from the other groups.
        RandomTextSelector texts(group.textIds);
        for (const int day : group.days)
            plan.TryAdd({kReminderPriority, day, idleHour, idleMinute, texts.GetNextTextLocalised()});
    }
}

}  // namespace grumm
