#pragma once

#include "Prelude.h"
#include "TessNet/model/Messages.h"
#include "engine/net/WebRequest.h"

namespace grumm {

class ConnectivityMonitor;

// A sender: it posts a batch of requests as one envelope through the spool, pairs the replies with them by position,
// and runs their callbacks, always in a later frame. Once a sender is gone, its requests get no callback.
//     sender->Ask(std::make_shared<GetFriendRaceCounts>(), [self = Ref(this)](TessNetRequest& request) {
//         if (const auto reply = request.ResponseAs<GetFriendRaceCountsResponse>(); reply && self) ...
//     });
class BasicTessNetter : public Tracked {
public:
    // Only the server acts on it.
    ENUM(ErrorMode, THROW_ERROR, REPORT_ERROR);

    struct Options {
        RECORD(Options);

        ErrorMode errorMode = ErrorMode::THROW_ERROR;
        // A failed transfer gives each request a TessnetNetworkAccessError. Without this, no callback runs for one.
        bool networkErrorAsTessNetError = false;
    };

    // The most that a reply may hold. An envelope's replies (a configuration, a store front, a leaderboard) are tens of
    // kilobytes; the version is a few bytes.
    static constexpr size_t kEnvelopeReplyBytes = 512 << 10;
    static constexpr size_t kVersionReplyBytes = 4 << 10;

    using Requests = std::vector<Shared<TessNetRequest>>;
    using HandleCallbacksDelegate = std::function<void(const Requests&)>;
    // A stage is given a batch and the step that follows, and decides when and with which requests to take that step.
    using AllRequestsPreSendDelegate = Callback<const Requests&, HandleCallbacksDelegate>;
    using AllRequestResponsesDelegate = Callback<const Requests&, HandleCallbacksDelegate>;

    // Begins to fetch the required client version.
    explicit BasicTessNetter(std::vector<std::string> endpoints, std::optional<Options> options = std::nullopt);
    ~BasicTessNetter() override;
    BasicTessNetter(const BasicTessNetter&) = delete;
    BasicTessNetter& operator=(const BasicTessNetter&) = delete;

    // Without options, the default ones hold.
    void Send(Shared<TessNetRequest> request, std::optional<Options> options = std::nullopt);
    void Send(const Requests& requests, std::optional<Options> options = std::nullopt);
    // Sets the request's callback, and sends it with networkErrorAsTessNetError.
    void Ask(Shared<TessNetRequest> request, TessNetRequest::CompleteCallback callback);

    // Runs the heartbeat; to be called once a frame.
    void Update();
    // Gives up being the primary link.
    void Destroy();
    ConnectivityMonitor& Monitor() const { return *m_Monitor; }

    // Adds the address unless it is listed, in whatever case.
    void SafelyAddEndpoint(const std::string& address);
    // Whether a server list may name this node: one of a seed's host or of `nodeHosts`, on https when a seed is. The
    // session goes wherever the endpoints lead.
    bool IsTrustedNode(std::string_view address, const std::vector<std::string>& seeds) const;
    // From now on every batch goes to this one node.
    void ForceLogicNodeFromUrl(const std::string& address);

    // The lowest version that the server accepts: empty until it is known, and "0" when it cannot be had.
    const std::string& RequiredClientVersion() const { return m_RequiredClientVersion; }

    // Each stage has one handler, at first the monitor's. Null removes it; replacing one logs an error.
    void SetOnRequestsPreSend(AllRequestsPreSendDelegate handler);
    void SetOnResponseReceivedForRequests(AllRequestResponsesDelegate handler);

    std::vector<std::string> endPointUrls;
    Options defaultOptions;
    TessNetClient::Text ClientVersion;
    std::string ClientPlatform;
    TessNetClient::Text ClientBuildType;
    float RequestTimeout = -1;  // seconds; 0 or less is no limit
    std::vector<std::string> nodeHosts;

    // Raised for each failed transfer. With no handler, the failure is logged as an error.
    Event<const WebRequest&> httpErrorCallback;
    // Runs after the callback of each request that ended with an error.
    TessNetRequest::CompleteCallback defaultTessNetErrorCallback;

protected:
    // Called for each batch, in this order.
    virtual void PopulateRequestHeaders(HttpHeaders& headers, const Options& options);
    virtual std::string GenerateRequestBytes(std::string envelope) const { return envelope; }
    virtual std::string ReadReplyText(const WebRequest& transfer) const { return transfer.Bytes(); }

private:
    friend class ConnectivityMonitor;

    void FetchRequiredClientVersion();
    void Dispatch(const Requests& requests, const Options& options);
    void Post(const Requests& requests, const Options& options);
    void Complete(const Requests& requests, const WebRequest& transfer, bool timedOut);
    void HandleResponses(const WebRequest& transfer, const Requests& requests) const;
    void HandleHTTPError(const WebRequest& transfer, const Requests& requests) const;
    void HandleCallbacks(const Requests& requests) const;

    std::string m_RequiredClientVersion;
    std::string m_ForcedEndPoint;
    AllRequestsPreSendDelegate m_OnRequestsPreSend;
    AllRequestResponsesDelegate m_OnResponseReceivedForRequests;
    std::unique_ptr<ConnectivityMonitor> m_Monitor;
};

}  // namespace grumm
