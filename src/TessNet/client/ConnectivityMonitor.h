#pragma once

#include "TessNet/client/BasicTessNetter.h"

namespace grumm {

class AuthenticatedTessNetter;

// Watches over one sender. Its heartbeat renews the sender's nodes and the corrected clock, and tells whether the back
// end is there. When a session has expired it parks the requests, signs in again, and sends them once more.
class ConnectivityMonitor : public Tracked {
public:
    using Requests = BasicTessNetter::Requests;
    using Completion = std::function<void(bool success)>;

    // The state of a sender's connection, and the monitor's place in the sender's two stages.
    class TessNetterLink : public Tracked {
    public:
        TessNetterLink(BasicTessNetter& sender, ConnectivityMonitor& monitor) : m_Sender(sender), m_Monitor(monitor) {}

        BasicTessNetter& TessNetter() const { return m_Sender; }
        ConnectivityMonitor& Monitor() const { return m_Monitor; }

        // False also while the state is not yet known.
        bool CurrentlyOnline() const { return m_State == State::Up; }
        void SetToOnlineMode();
        void SetToOfflineMode();

        // Lets the heartbeat run, and takes the sender's present nodes as the seeds to fall back on.
        void EnableVellum();
        bool SupportsVellum() const { return m_SupportsVellum; }
        const std::vector<std::string>& InitialSeeds() const { return m_InitialSeeds; }

        // Raised when the state changes, the first time from unknown.
        Event<BasicTessNetter&> OnConnectionUp;
        Event<BasicTessNetter&> OnConnectionDown;
        // A handler signs in and then calls the completion. Until it does, new batches are held back.
        Event<AuthenticatedTessNetter&, Completion> OnSessionRequiresReauthentication;

    private:
        friend class ConnectivityMonitor;
        enum class State { Unknown, Up, Down };

        void OnRequestPreSendCallback(const Requests& requests, BasicTessNetter::HandleCallbacksDelegate send);
        void OnResponseCallback(const Requests& requests, BasicTessNetter::HandleCallbacksDelegate runCallbacks);
        void FireOnSessionRequiresReauthentication(AuthenticatedTessNetter& sender, Completion completion);
        void ProcessSessionPendingQueue();
        void Announce(const Event<BasicTessNetter&>& event, std::string_view name) const;

        BasicTessNetter& m_Sender;
        ConnectivityMonitor& m_Monitor;
        State m_State = State::Unknown;
        double m_LastPollTime = 0;  // 0 makes the next frame poll
        bool m_SupportsVellum = false;
        std::vector<std::string> m_InitialSeeds;
        bool m_WaitingForSession = false;
        std::vector<std::function<void()>> m_SessionPendingQueue;
    };

    // Tells a screen when to show that the game is offline: inside the displayable zone, while the link is not up.
    class IndicatorController : public Tracked {
    public:
        explicit IndicatorController(TessNetterLink& link);

        bool IsInsideDisplayableZone() const { return m_IsInsideDisplayableZone; }
        void SetIsInsideDisplayableZone(bool inside);

        // Raised with whether to show it, at each connection event and each setting of the zone.
        Event<bool> OnDisplayStatusChange;

    private:
        void Announce() const;

        Ref<TessNetterLink> m_Link;
        bool m_IsInsideDisplayableZone = false;
    };

    // How much of a server list the heartbeat takes: its first kServerListEntries entries, each an address of no more
    // than kNodeAddressLength characters (a host's name has at most 253). The spool may try every endpoint of a batch
    // twice before it gives up, so a longer list would hold the game's traffic up, and its length costs nothing more.
    static constexpr size_t kServerListEntries = 16;
    static constexpr size_t kNodeAddressLength = 300;

    ConnectivityMonitor(BasicTessNetter& sender, int pollingIntervalInSeconds);

    // The link of the first sender; asking for it makes the manager build its senders. Empty when there are none.
    static Ref<TessNetterLink> Primary();
    // A heartbeat of the primary link, now.
    static void CheckForInternetConnectionInstantly(Completion callback);

    TessNetterLink& Link() { return m_Link; }
    void Update();
    void Destroy();
    void ForceLogicNodeFromUrl(const std::string& address) { m_ForcedEndpoint = address; }

    // One heartbeat, now. The callback learns whether the back end answered with its list.
    void PollTessNetter(Completion callback = {});
    // What a heartbeat's answer does to the sender's endpoints: they become the seeds, then each node within the
    // bounds above that the sender may trust and does not list yet. A node refused is told of in a warning.
    void UseServerList(const std::vector<TessNetClient::Text>& serverList);

    // Makes RefreshSession the answer to a session error.
    void EnableReauthentication();
    // Signs in with the anonymous identifier. The completion runs whatever happens to the request, which holds an error
    // unless the sender has a new session. A sender that is not an authenticated one does nothing.
    void RefreshSession(TessNetRequest::CompleteCallback completion);
    // Parks the requests until a sign-in has ended, and begins one unless it runs. False when nobody can sign in.
    bool ResolveSessionErrors(const Requests& requests);

private:
    AuthenticatedTessNetter* AuthenticatedSender() const;
    void OnHeartbeat(const TessNetRequest& request);
    void OnSignedIn(TessNetRequest& request);
    void OnReauthenticated(bool success);
    void Resend(const Requests& parked);
    void GiveUp(const Requests& parked);

    int m_PollingIntervalInSeconds;
    TessNetterLink m_Link;
    std::optional<Requests> m_RequestsToBeSentAfterSessionResolution;  // present while a re-sign-in runs
    std::string m_ForcedEndpoint;
};

}  // namespace grumm
