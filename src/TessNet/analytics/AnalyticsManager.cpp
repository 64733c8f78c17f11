/*
 * Queues analytics events and sends them under a session id that the server hands out. Initialise
 * sets up the sender and asks for a session; OnSessionStarted stores the id when the reply comes.
 * OnFrame then decides what becomes of the queue: it is sent, written to a file, or left in
 * memory. m_SessionId ties these together, since nothing in the queue is sent while it is
 * NULL_SESSION_ID.
 */
#include "TessNet/analytics/AnalyticsManager.h"

#include "TessNet/transport/TessNetWWWSpool.h"
#include "TessNet/wire/Analytics/Events.h"
#include "engine/core/Host.h"
#include "engine/core/Strings.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Files.h"
#include "engine/scene/World.h"

namespace grumm {

using namespace TessNetClient::Analytics::Events;

DESCRIBE(AnalyticsManager) {}

namespace {

constexpr std::string_view kLogPattern = "[QuillAnalytics]{0}";
constexpr int64_t kMillisecondsPerMinute = 60'000;

Static<Ref<AnalyticsManager>> s_Instance;

int64_t Timestamp()
{
    return (DateTime::UtcNow() - AnalyticsManager::Epoch()).Ticks() / TimeSpan::kTicksPerMillisecond;
}

void LogFailure(std::string_view text)
{
    Log::Error(Format(kLogPattern, text));
}

}  // namespace

// Calling this again reuses the component but sets it up afresh: BuildChannel drops the events
// still in memory, replaces the sender and asks for a new session.
Ref<AnalyticsManager> AnalyticsManager::Initialise(std::string version, std::string userId,
                                                   std::vector<std::string> endpoints, int sessionReuseMinutes,
                                                   bool verbose)
{
    Ref<AnalyticsManager> manager = World::FindComponent<AnalyticsManager>();
    if (!manager)
        manager = SceneObject::Create("TessAnalytics")->AddComponent<AnalyticsManager>();
    manager->GetObject().KeepOnLoad();
    manager->m_Version = std::move(version);
    manager->m_UserId = std::move(userId);
    // Kept in milliseconds to compare with Timestamp: 5 minutes become 300,000.
    manager->m_SessionReuseWindow = sessionReuseMinutes * kMillisecondsPerMinute;
    manager->m_VerboseLogging = verbose;
    manager->BuildChannel(std::move(endpoints));
    return *s_Instance = manager;
}

Ref<AnalyticsManager> AnalyticsManager::Instance()
{
    return *s_Instance;
}

// The event takes the session id and time of this moment, and keeps them however long it waits to
// be sent.
void AnalyticsManager::LogEvent(std::string eventKey, Shared<TessNetClient::WireMap> parameters)
{
    const auto event = std::make_shared<EventLog>();
    event->SessionId = m_SessionId;
    event->EventKey = std::move(eventKey);
    event->Timestamp = Timestamp();
    event->Parameters = std::move(parameters);
    m_Pending.push_back(event);
}

void AnalyticsManager::OnFrame()
{
    // The component can be in the scene before Initialise has given it a sender.
    if (!m_TessNet)
        return;
    const bool isReachable = IsInternetReachable();
    // The exchange stores the new state and yields the old one, so the file is read only in the
    // frame when the network appears. BuildChannel sets the old state to false, so the first frame
    // with a network counts too and picks up events of an earlier run.
    if (!std::exchange(m_PrevConnectionState, isReachable) && isReachable)
        ReadCacheBack();
    if (m_Pending.empty())
        return;
    if (isReachable && m_SessionId != NULL_SESSION_ID)
        m_TessNet->Send(std::exchange(m_Pending, {}));
    else if (m_CachingAllowed)
        WriteCache();
}

void AnalyticsManager::OnPause(bool paused)
{
    if (!m_TessNet)
        return;
    Inform(Format("Paused: {0}", paused));
    if (paused) {
        // With a window of 300,000 ms, a resume 299,999 ms after the pause keeps the session and
        // one at 300,000 starts another. Keeping it needs no request, because EndSession leaves
        // m_SessionId as it is.
        EndSession();
    } else if (Timestamp() - m_SessionEndTimestamp < m_SessionReuseWindow) {
        Inform("Session has not expired, we can re-use this session.");
    } else {
        Inform("Session has expired, we must start a new session.");
        StartSession();
    }
}

void AnalyticsManager::BuildChannel(std::vector<std::string> endpoints)
{
    m_Pending.clear();
    m_OfflineCacheFile = Host::Get<Files>().SaveFolder() + "/QuillAnalytics.log";
    m_PrevConnectionState = false;
    TessNetWWWSpool::EnsureExists(GetObject());
    m_TessNet = std::make_unique<BasicTessNetter>(
        std::move(endpoints), BasicTessNetter::Options{.errorMode = BasicTessNetter::ErrorMode::REPORT_ERROR});
    m_TessNet->ClientVersion = m_Version;
    StartSession();
}

void AnalyticsManager::StartSession()
{
    // Cleared before asking, so that OnFrame holds events back until the new id arrives.
    m_SessionId = NULL_SESSION_ID;
    const auto request = std::make_shared<SessionStartRequest>();
    request->ClientVersion = m_Version;
    request->ClientPlatform = EnumName(DeviceInfo::Current().platform);
    request->UserId = m_UserId;
    request->StartTime = Timestamp();
    request->tessnetRequestCompleteCallback = Callback<TessNetRequest&>(this, &AnalyticsManager::OnSessionStarted);
    m_TessNet->Send(request);
}

void AnalyticsManager::OnSessionStarted(TessNetRequest& request)
{
    const auto reply = request.ResponseAs<SessionIdResponse>();
    // Each failure leaves the id null, so events go on to the file, or stay in memory when caching
    // is off.
    if (request.tessnetError)
        LogFailure("TessNetError: " + request.tessnetError->message);
    else if (!reply)
        LogFailure("Error: We didnt get a response back...we were expecting a response back.");
    else if (reply->SessionId == NULL_SESSION_ID)
        LogFailure("Error: Server responded with null session ID, unable to start analytics session.");
    else
        m_SessionId = reply->SessionId;
}

void AnalyticsManager::EndSession()
{
    Inform("Ending session: " + m_SessionId);
    // OnPause measures the reuse window from this time, and the server is told the same one.
    m_SessionEndTimestamp = Timestamp();
    const auto request = std::make_shared<SessionEndRequest>();
    request->SessionId = m_SessionId;
    request->Timestamp = m_SessionEndTimestamp;
    m_TessNet->Send(request);
}

void AnalyticsManager::WriteCache()
{
    // Line breaks within texts are escaped, so the only real ones stand between members.
    std::string lines;
    for (const Shared<TessNetRequest>& event : std::exchange(m_Pending, {}))
        lines += Replace(event->Serialise(), "\r\n", "") + "\n";
    // Appending keeps the lines that earlier frames wrote, as the file can grow over many frames
    // without a network.
    if (!Host::Get<Files>().Append(m_OfflineCacheFile, lines))
        LogFailure("Could not write " + m_OfflineCacheFile);
}

void AnalyticsManager::ReadCacheBack()
{
    Files& files = Host::Get<Files>();
    const std::optional<std::string> lines = files.Read(m_OfflineCacheFile);
    if (!lines)
        return;
    for (const std::string& line : Split(*lines, '\n', EmptyParts::Drop)) {
        // A line that can't be read as an event is skipped, and the rest are still taken.
        if (const Shared<EventLog> event = EventLog::FromJson(line))
            m_Pending.push_back(event);
    }
    // The events are in the queue by now. If no session is open yet, OnFrame goes on in the same
    // frame to write them to a new file, provided caching is allowed.
    files.Remove(m_OfflineCacheFile);
}

void AnalyticsManager::Inform(std::string_view text) const
{
    if (m_VerboseLogging)
        Log::Info(Format(kLogPattern, text));
}

}  // namespace grumm
