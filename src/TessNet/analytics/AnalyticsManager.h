#pragma once

#include "TessNet/client/BasicTessNetter.h"
#include "engine/core/DateTime.h"

namespace grumm {

// The back end's own analytics channel, with a sender of its own. Events go out in one batch a frame while there is a
// network and a session; otherwise they wait in a file, which is sent when the network returns. A pause ends the
// session, and a resume soon enough after it takes the session up again.
class AnalyticsManager : public Component {
    TYPE(AnalyticsManager, Component);

public:
    static constexpr std::string_view NULL_SESSION_ID = "TAS_NULL";

    // Makes or finds the one component, and starts a session.
    static Ref<AnalyticsManager> Initialise(std::string version, std::string userId, std::vector<std::string> endpoints,
                                            int sessionReuseMinutes, bool verbose);
    // Empty before Initialise.
    static Ref<AnalyticsManager> Instance();
    // Where timestamps count from.
    static DateTime Epoch() { return DateTime::Epoch(); }

    void LogEvent(std::string eventKey, Shared<TessNetClient::WireMap> parameters = nullptr);
    // Holds from the next session on.
    void SetUserID(std::string userId) { m_UserId = std::move(userId); }

    // Without the file, events wait in memory.
    bool AllowFileCache() const { return m_CachingAllowed; }
    void SetAllowFileCache(bool allowed) { m_CachingAllowed = allowed; }

private:
    void OnFrame() override;
    void OnPause(bool paused) override;

    void BuildChannel(std::vector<std::string> endpoints);
    void StartSession();
    void OnSessionStarted(TessNetRequest& request);
    void EndSession();
    void WriteCache();
    void ReadCacheBack();
    void Inform(std::string_view text) const;

    std::string m_Version;
    std::string m_UserId;
    std::string m_SessionId{NULL_SESSION_ID};
    std::unique_ptr<BasicTessNetter> m_TessNet;
    BasicTessNetter::Requests m_Pending;
    std::string m_OfflineCacheFile;
    int64_t m_SessionEndTimestamp = 0;
    int64_t m_SessionReuseWindow = 0;  // milliseconds
    bool m_VerboseLogging = false;
    bool m_PrevConnectionState = false;
    bool m_CachingAllowed = true;
};

}  // namespace grumm
