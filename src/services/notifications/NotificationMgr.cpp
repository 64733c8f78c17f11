/*
 * Schedules local notifications when the game pauses or quits and withdraws them when it resumes
 * or starts. What has been scheduled is kept in pendingNotifications and saved in Prefs, so that
 * the next run knows which ids to cancel. CreateLocalNotifications supplies the content and calls
 * CreateNotification for each one. Scheduling happens only while registered, and registration also
 * tells the server the user's language and time zone.
 */
#include "services/notifications/NotificationMgr.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/wire/Localisation/Core.h"
#include "debugconsole/Starwick.h"
#include "engine/core/Host.h"
#include "engine/core/Strings.h"
#include "engine/device/Notifier.h"
#include "engine/device/Prefs.h"
#include "profile/settings/SettingKeys.h"

namespace grumm::QuillNotifications {
namespace {

constexpr const char* kProductName = "Grumm";

// The saved list is an array of texts, each of which is the JSON of one record.
Json ToEntry(const NotificationData& data)
{
    return Json::Object({{"id", data.id},
                         {"minutes", data.minutes},
                         {"body", data.body},
                         {"title", data.title},
                         {"sound", data.sound ? Json(*data.sound) : Json()}})
        .Dump();
}

std::optional<std::string> TextOf(const Json& value)
{
    return value.IsString() ? std::optional(value.AsString()) : std::nullopt;
}

std::optional<NotificationData> FromEntry(const Json& entry)
{
    // An entry that is no text, or whose text does not parse, becomes a null record and is then
    // rejected for want of an id.
    const Json record = Json::Parse(TextOf(entry).value_or("")).value_or(Json());
    // Accepts a number or a text holding one: for both 5 and "5" the parser sees 5.
    const auto number = [&](std::string_view key) {
        return ParseInt(TextOf(record[key]).value_or(record[key].Dump()));
    };
    const std::optional<int> id = number("id");
    const std::optional<int> minutes = number("minutes");
    // The id and the minutes are required. A missing body or title becomes an empty text, and a
    // missing sound stays unset.
    if (!id || !minutes)
        return std::nullopt;
    return NotificationData{*id, *minutes, TextOf(record["body"]).value_or(""), TextOf(record["title"]).value_or(""),
                            TextOf(record["sound"])};
}

}  // namespace

DESCRIBE(NotificationMgr)
{
    FIELD(m_GoogleCloudMessagingProjectIds);
    METHOD(Test);
}

void NotificationMgr::OnFirstFrame()
{
    m_IsRegistered = false;
    m_NotificationPlatform = std::make_unique<NotificationsGoogle>(m_GoogleCloudMessagingProjectIds);
    Starwick::Log(Format("[NotificationMgr] Started with platform: {0}", m_NotificationPlatform->Name()));
    // Loading has to come before clearing: it brings back the ids of the last run, which clearing
    // then cancels. The other way round, the saved list would be overwritten with an empty one
    // first.
    LoadNotifications();
    ClearLocalNotifications();
}

void NotificationMgr::OnQuit()
{
    // Schedule adds to what is pending without clearing it, so it should not run on top of an
    // earlier plan, such as one made by a pause.
    if (!HasCreatedNotitifications())
        Schedule();
}

void NotificationMgr::RegisterForNotifications(AuthenticatedTessNetter& sender, std::string_view languageCode)
{
    // The platform is registered once, but the locale below is sent on every call, so a changed
    // language reaches the server.
    if (!m_IsRegistered)
        m_NotificationPlatform->RegisterForNotifications(sender);

    const DateTime now = DateTime::UtcNow();
    const auto request = std::make_shared<TessNetClient::Localisation::Core::RegisterUserLocale>();
    request->LanguageCode = languageCode;
    // Local time minus UTC, in milliseconds: two hours ahead gives 7200000.
    request->TimeZoneOffset = static_cast<int64_t>((now.ToLocalTime() - now).TotalMilliseconds());
    sender.Send(request);

    m_IsRegistered = true;
    Starwick::Log("[NotificationMgr] Registered for Notifications");
}

void NotificationMgr::UnregisterForNotifications()
{
    // The flag is cleared in the same step, so a second call does not reach the platform again.
    if (std::exchange(m_IsRegistered, false))
        m_NotificationPlatform->UnregisterForNotifications();
    Starwick::Log("[NotificationMgr] Unregistered for Notifications");
}

void NotificationMgr::ApplicationPause(bool paused)
{
    if (paused)
        Schedule();
    else
        ClearLocalNotifications();
}

void NotificationMgr::Test()
{
    ClearLocalNotifications();
    Schedule();
}

void NotificationMgr::Schedule()
{
    if (!m_IsRegistered)
        return Starwick::Log(
            "[NotificationMgr] Skipping creation of Local Notifications as we aren't registered for notifications");
    CreateLocalNotifications();
    // Saved after creation, so that the stored list holds the new ids.
    SaveNotifications();
    Prefs::Save();  // a game in the background may be ended without a word
}

int NotificationMgr::CreateNotification(std::string_view message, int dayOffset, int hour, int minute, int id)
{
    const DateTime now = DateTime::Now();
    // Both spans count from today's midnight. At 21:30, day 1 at 8:55 gives 32:55 - 21:30 = 11:25
    // from now, while today at 20:00 gives -1:30 and is ignored. A delay of exactly zero still
    // passes.
    const TimeSpan delay = TimeSpan(dayOffset, hour, minute, 0) - TimeSpan(now.Hour(), now.Minute(), now.Second());
    if (delay < TimeSpan::Zero()) {
        Starwick::Log(Format("[NotificationMgr] Ignored message as it is in the past:{0}d {1}h {2}m Message:{3}",
                             dayOffset, hour, minute, message));
        return kNoId;
    }
    if (id == kNoId)
        id = CreateUniqueNotificationId();

    const DateTime showTime = now + delay;
    Starwick::Log(Format("[NotificationMgr] Creating local notification ID:{0} for day:{1} hour:{2} minute:{3} will be "
                         "shown at: {4} with message: {5} ",
                         id, dayOffset, hour, minute, showTime.ToString("H:mm:ss zzz dd/MM/yy "), message));
    if (Notifier* notifier = Host::Find<Notifier>())
        notifier->Send({id, kChannel, kProductName, std::string(message), "icon_small", "icon_large", showTime});
    // Recorded even when the host has no notifier. Whole minutes are kept, with a minimum of 1, so
    // a delay of 30 seconds is saved as 1 and not 0.
    pendingNotifications.push_back({id, std::max(1, static_cast<int>(delay.TotalMinutes())), std::string(message),
                                    kProductName, std::string(m_NotificationPlatform->DefaultSoundResource())});
    return id;
}

void NotificationMgr::ClearLocalNotifications()
{
    Notifier* notifier = Host::Find<Notifier>();
    for (const NotificationData& pending : pendingNotifications) {
        // Ids that the notifier does not know are left alone.
        if (notifier && notifier->StatusOf(pending.id) != Notifier::Status::Unknown)
            notifier->Cancel(pending.id);
    }
    pendingNotifications.clear();
    // Numbering can start again because the old notifications have just been cancelled. Without
    // that, new ones could share an id with those still waiting.
    nextNotificationId = 0;
    SaveNotifications();
}

void NotificationMgr::LoadNotifications()
{
    pendingNotifications.clear();
    // Missing or unreadable settings give an empty list, and a bad entry is skipped without losing
    // the rest.
    if (const auto list = Json::Parse(Prefs::Get(keys::kLocalNotifications)); list && list->IsArray()) {
        for (const Json& entry : list->AsArray()) {
            if (std::optional<NotificationData> data = FromEntry(entry))
                pendingNotifications.push_back(std::move(*data));
        }
    }
    Starwick::Log(Format("[NotificationMgr] Loaded {0} notifications", pendingNotifications.size()));
}

void NotificationMgr::SaveNotifications() const
{
    Json list = Json::Array();
    for (const NotificationData& pending : pendingNotifications)
        list.Append(ToEntry(pending));
    Prefs::Set(keys::kLocalNotifications, list.Dump());
    Starwick::Log(Format("[NotificationMgr] Saved {0} notifications", pendingNotifications.size()));
}

// Finds the day on which a notice at the given local time falls no earlier than a start, or no
// later than an end. For a target in 3 days at 10:00, a notice at 8:55 gives 4 for a start and 3
// for an end; a notice at 20:00 gives 3 and 2. An end early today can give -1, which
// CreateNotification ignores as past.
int NotificationUtils::CalculateNotificationDayOffset(bool isStart, DateTime targetUtc, int hour, int minute)
{
    const DateTime target = targetUtc.ToLocalTime();
    const DateTime notice = target.Date() + TimeSpan(hour, minute, 0);
    const int days = (target.Date() - DateTime::Today()).Days();
    if (isStart)
        return notice < target ? days + 1 : days;
    return notice > target ? days - 1 : days;
}

}  // namespace grumm::QuillNotifications
