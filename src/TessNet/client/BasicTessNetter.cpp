/*
 * Sends batches of requests as single HTTP posts and hands each result to its request's callback.
 * A batch passes an optional pre-send stage, is posted through the spool, has replies or errors
 * written into its requests, passes an optional response stage and then reaches the callbacks. A
 * stage holds the batch until it calls the delegate that it was given. Construction also starts a
 * fetch of the required client version and creates the monitor that Update drives.
 */
#include "TessNet/client/BasicTessNetter.h"

#include "TessNet/client/ConnectivityMonitor.h"
#include "TessNet/client/Envelope.h"
#include "TessNet/transport/TessNetWWWSpool.h"
#include "engine/core/Strings.h"
#include "engine/device/DeviceInfo.h"

namespace grumm {

DESCRIBE(BasicTessNetter::Options)
{
    FIELD(errorMode);
    FIELD(networkErrorAsTessNetError);
}

namespace {

constexpr int kHeartbeatSeconds = 30;

using Stage = Callback<const BasicTessNetter::Requests&, BasicTessNetter::HandleCallbacksDelegate>;

void SetStage(Stage& stage, Stage handler, std::string_view name)
{
    // Clearing a stage with an empty handler is silent; only replacing one handler by another is
    // reported.
    if (stage && handler)
        Log::Error(fmt::format("[TessNet] {} is being set, but it is not null! Replacing existing callback...", name));
    stage = std::move(handler);
}

struct Origin {
    std::string scheme;
    std::string host;  // empty for an address that names none plainly
};

// The scheme and the host of an address, in lower case. One that names a user before the host is refused, as its host
// is easily misread.
Origin OriginOf(std::string_view address)
{
    const std::string url = ToLower(TessNetWWWSpool::SanitiseEndpointUrl(address));
    const size_t schemeEnd = url.find("://");
    const std::string_view rest = std::string_view(url).substr(schemeEnd + 3);
    // The backslash ends the authority too, since some URL readers treat it as a slash.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
    Origin origin{.scheme = url.substr(0, schemeEnd)};
    // The host stays empty, and IsTrustedNode matches an empty host with nothing.
    if (authority.find('@') != std::string_view::npos)
        return origin;
    // An IPv6 address has colons of its own, so it is cut after its bracket: "[::1]:5000" gives
    // "[::1]", and "node:5000" gives "node". An unclosed bracket makes npos + 1, which is 0, and
    // so an empty host.
    const size_t hostEnd = authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':');
    origin.host = std::string(authority.substr(0, hostEnd));
    return origin;
}

void PassThrough(const Stage& stage, const BasicTessNetter::Requests& requests,
                 BasicTessNetter::HandleCallbacksDelegate next)
{
    if (stage)
        stage(requests, std::move(next));
    else
        next(requests);
}

// The requests share one error object. A request that did not ask for network errors is left
// without an outcome, and HandleCallbacks then skips it with a warning.
void GiveNetworkError(const BasicTessNetter::Requests& requests, std::string_view message)
{
    const auto error = std::make_shared<TessnetNetworkAccessError>(message);
    for (const Shared<TessNetRequest>& request : requests) {
        if (request->delivery.wantsNetworkErrors)
            request->tessnetError = error;
    }
}

// By value, since a callback may replace itself.
void RunCallback(TessNetRequest::CompleteCallback callback, TessNetRequest& request)
{
    if (callback)
        Guarded(nullptr, [&] { callback(request); });
}

}  // namespace

BasicTessNetter::BasicTessNetter(std::vector<std::string> endpoints, std::optional<Options> options)
    : endPointUrls(std::move(endpoints)), defaultOptions(options.value_or(Options())),
      ClientPlatform(DeviceInfo::Current().platform == Platform::Android ? "android" : "ios")
{
    // Needs endPointUrls and ClientPlatform, which the initialiser list has set by now.
    FetchRequiredClientVersion();
    m_Monitor = std::make_unique<ConnectivityMonitor>(*this, kHeartbeatSeconds);
}

// Defined here, where ConnectivityMonitor is a complete type, as its owning pointer needs that to
// delete it.
BasicTessNetter::~BasicTessNetter() = default;

void BasicTessNetter::Send(Shared<TessNetRequest> request, std::optional<Options> options)
{
    Send(Requests{std::move(request)}, options);
}

void BasicTessNetter::Send(const Requests& requests, std::optional<Options> options)
{
    const Options chosen = options.value_or(defaultOptions);
    // Set anew at every send, so a request that is sent again follows the options of its latest
    // batch.
    for (const Shared<TessNetRequest>& request : requests)
        request->delivery = {.wantsNetworkErrors = chosen.networkErrorAsTessNetError};
    Dispatch(requests, chosen);
}

void BasicTessNetter::Ask(Shared<TessNetRequest> request, TessNetRequest::CompleteCallback callback)
{
    request->tessnetRequestCompleteCallback = std::move(callback);
    // These options replace defaultOptions as a whole, so the error mode is the initial one of
    // Options. Network errors are asked for so that the callback also hears of a timeout or a lost
    // connection.
    Send(std::move(request), Options{.networkErrorAsTessNetError = true});
}

void BasicTessNetter::Update()
{
    m_Monitor->Update();
}

void BasicTessNetter::Destroy()
{
    m_Monitor->Destroy();
}

void BasicTessNetter::SafelyAddEndpoint(const std::string& address)
{
    // Compares the whole text apart from case, so the same host with another port is a separate
    // endpoint.
    const auto isListed = [&](const std::string& listed) { return EqualsIgnoreCase(listed, address); };
    if (std::ranges::none_of(endPointUrls, isListed))
        endPointUrls.push_back(address);
}

bool BasicTessNetter::IsTrustedNode(std::string_view address, const std::vector<std::string>& seeds) const
{
    const Origin node = OriginOf(address);
    if (node.host.empty())
        return false;
    const auto isSecure = [](const std::string& seed) { return OriginOf(seed).scheme == "https"; };
    // One https seed is enough to refuse every node on another scheme; plain http is accepted only
    // when no seed uses https.
    if (node.scheme != "https" && std::ranges::any_of(seeds, isSecure))
        return false;
    // Hosts must match in full: "node" in the list does not admit "a.node". Ports play no part, as
    // OriginOf has cut them off.
    const auto isHost = [&](const std::string& host) { return !host.empty() && ToLower(host) == node.host; };
    return std::ranges::any_of(seeds, [&](const std::string& seed) { return isHost(OriginOf(seed).host); }) ||
           std::ranges::any_of(nodeHosts, isHost);
}

void BasicTessNetter::ForceLogicNodeFromUrl(const std::string& address)
{
    // From now on Post uses this address alone; an empty one makes it return to endPointUrls.
    m_ForcedEndPoint = address;
    m_Monitor->ForceLogicNodeFromUrl(address);
}

void BasicTessNetter::SetOnRequestsPreSend(AllRequestsPreSendDelegate handler)
{
    SetStage(m_OnRequestsPreSend, std::move(handler), "OnRequestsPreSend");
}

void BasicTessNetter::SetOnResponseReceivedForRequests(AllRequestResponsesDelegate handler)
{
    SetStage(m_OnResponseReceivedForRequests, std::move(handler), "OnResponseReceivedForRequests");
}

void BasicTessNetter::PopulateRequestHeaders(HttpHeaders& headers, const Options& options)
{
    headers.emplace_back("errormode", std::to_string(static_cast<int>(options.errorMode)));
    if (!ClientVersion.IsAbsent())
        headers.emplace_back("clientversion", ClientVersion);
    headers.emplace_back("clientplatform", ClientPlatform);
    if (!ClientBuildType.IsAbsent())
        headers.emplace_back("clientbuildtype", ClientBuildType);
}

void BasicTessNetter::FetchRequiredClientVersion()
{
    const auto onFinished = [this](const WebRequest& transfer, bool) {
        if (transfer.Error().empty()) {
            m_RequiredClientVersion = transfer.Bytes();
            Log::Info(fmt::format("[TessNet] Minimum Client Version for platform '{}' is {}", ClientPlatform,
                                  m_RequiredClientVersion));
        } else {
            m_RequiredClientVersion = "0";
            Log::Error("[TessNet] Could not get required client version from tessnet!");
        }
    };
    // Goes straight to the spool, so neither the stages nor the usual request headers apply to it.
    TessNetWWWSpool::SendRequest({.endPoints = endPointUrls,
                                  .path = "/required-client-version/" + ClientPlatform,
                                  .onWebRequestFinished = {this, onFinished},
                                  .maxReplyBytes = kVersionReplyBytes});
}

void BasicTessNetter::Dispatch(const Requests& requests, const Options& options)
{
    // What the stage passes on is what gets posted. The options are captured by value, because the
    // stage may release the batch long after this call has returned.
    PassThrough(
        m_OnRequestsPreSend, requests,
        Callback<const Requests&>(this, [this, options](const Requests& released) { Post(released, options); }));
}

void BasicTessNetter::Post(const Requests& requests, const Options& options)
{
    HttpHeaders headers;
    // Filled in after the pre-send stage, so a batch that was held back during a sign-in goes out
    // with the new session.
    PopulateRequestHeaders(headers, options);
    // The captured copy of the list keeps the requests alive until the transfer ends.
    const auto onFinished = [this, requests](const WebRequest& transfer, bool timedOut) {
        Complete(requests, transfer, timedOut);
    };
    TessNetWWWSpool::SendRequest({.endPoints = m_ForcedEndPoint.empty() ? endPointUrls : std::vector{m_ForcedEndPoint},
                                  .path = "/api",
                                  .postData = GenerateRequestBytes(Envelope::Write(requests)),
                                  .headers = std::move(headers),
                                  .onWebRequestFinished = {this, onFinished},
                                  .Timeout = RequestTimeout,
                                  .maxReplyBytes = kEnvelopeReplyBytes});
}

void BasicTessNetter::Complete(const Requests& requests, const WebRequest& transfer, bool timedOut)
{
    // The timeout is tested first, so the transfer's own error text and reply are not consulted
    // after one.
    if (timedOut)
        GiveNetworkError(requests, "Timed Out");
    else if (transfer.Error().empty())
        HandleResponses(transfer, requests);
    else
        HandleHTTPError(transfer, requests);
    // Runs after failures as well, so the response stage also sees batches that carry errors.
    PassThrough(m_OnResponseReceivedForRequests, requests,
                Callback<const Requests&>(this, &BasicTessNetter::HandleCallbacks));
}

void BasicTessNetter::HandleResponses(const WebRequest& transfer, const Requests& requests) const
{
    // An unreadable reply must not throw out of here, or Complete would never get to the response
    // stage and the callbacks.
    try {
        Envelope::Read(ReadReplyText(transfer), requests);
    } catch (const std::exception& fault) {
        Log::Exception(fault);
        Envelope::FillRequestsWithErrors(requests, "Fatal Error: Returned data could not be read.");
    }
}

void BasicTessNetter::HandleHTTPError(const WebRequest& transfer, const Requests& requests) const
{
    // The requests get their error before the handlers are told, whether or not anyone listens.
    // The log line is only for the case that nobody does.
    GiveNetworkError(requests, transfer.Error());
    if (httpErrorCallback.HasHandlers())
        httpErrorCallback.Raise(transfer);
    else
        Log::Error("[TessNet] Uncaught WWW Error: " + transfer.Error());
}

void BasicTessNetter::HandleCallbacks(const Requests& requests) const
{
    // A callback may end this sender.
    const TessNetRequest::CompleteCallback onError = defaultTessNetErrorCallback;
    // After the copy above, the loop must not touch a member, since the sender may be gone after
    // any callback. Cancelled is read at each turn, so one callback can still cancel later
    // requests of the same batch.
    for (const Shared<TessNetRequest>& request : requests) {
        if (request->Cancelled)
            continue;
        if (!request->HasOutcome()) {
            Log::Warning("[TessNet] TessNetResponse is empty and no TessNetError generated. Skipping callback.");
            continue;
        }
        RunCallback(request->tessnetRequestCompleteCallback, *request);
        // The default error callback runs in addition to the request's own, and after it. The
        // error is looked at only now, so a callback that clears it keeps the default one from
        // running.
        if (request->tessnetError)
            RunCallback(onError, *request);
    }
}

}  // namespace grumm
