/*
 * A periodic poll and a session repair run here on top of one sender. The poll asks for the node
 * list and, by its outcome, rewrites the sender's endpoints and sets the link up or down. Requests
 * with a session error arrive through ResolveSessionErrors, wait while a sign-in runs, and leave
 * through OnReauthenticated, sent again or given up. The presence of the parked list is also the
 * mark that a sign-in is under way.
 */
#include "TessNet/client/ConnectivityMonitor.h"

#include "TessNet/client/AnonymousIdentifierManager.h"
#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/client/TessNetterManager.h"
#include "TessNet/config/TessNetTime.h"
#include "TessNet/wire/Session/Simple.h"
#include "TessNet/wire/Vellum/LoadBalancing.h"

#include <span>

namespace grumm {

using namespace TessNetClient::Session::Simple;
using namespace TessNetClient::Vellum::LoadBalancing;

namespace {
Static<Ref<ConnectivityMonitor::TessNetterLink>> s_Primary;
}

// The sender's endPointUrls must be filled before this runs, because EnableVellum copies them as
// the seeds. A monitor takes the primary place only while it is empty.
ConnectivityMonitor::ConnectivityMonitor(BasicTessNetter& sender, int pollingIntervalInSeconds)
    : m_PollingIntervalInSeconds(pollingIntervalInSeconds), m_Link(sender, *this)
{
    sender.SetOnResponseReceivedForRequests({&m_Link, &TessNetterLink::OnResponseCallback});
    sender.SetOnRequestsPreSend({&m_Link, &TessNetterLink::OnRequestPreSendCallback});
    m_Link.EnableVellum();
    if (!*s_Primary)
        *s_Primary = m_Link;
}

Ref<ConnectivityMonitor::TessNetterLink> ConnectivityMonitor::Primary()
{
    if (!*s_Primary)
        TessNetterManager::Instance();
    return *s_Primary;
}

void ConnectivityMonitor::CheckForInternetConnectionInstantly(Completion callback)
{
    if (const Ref<TessNetterLink> link = Primary())
        link->Monitor().PollTessNetter(std::move(callback));
    else if (callback)
        callback(false);
}

void ConnectivityMonitor::Update()
{
    // With an interval of 30 and a poll at 12.7 seconds, 12 is stored, so the next regular poll
    // comes just after 42.
    if (m_Link.m_LastPollTime == 0 || Time::Real() - m_Link.m_LastPollTime > m_PollingIntervalInSeconds)
        PollTessNetter();
}

void ConnectivityMonitor::Destroy()
{
    if (*s_Primary == &m_Link)
        *s_Primary = nullptr;
}

void ConnectivityMonitor::PollTessNetter(Completion callback)
{
    // Zero is reserved for a poll that is due now. At 0.4 seconds the floor would give 0 and the
    // next frame would poll again, so 0.1 is stored instead.
    constexpr double kEarliestPollTime = 0.1;
    m_Link.m_LastPollTime = std::max(std::floor(Time::Real()), kEarliestPollTime);
    if (!m_Link.SupportsVellum()) {
        Log::Warning("[Connectivity] Non-vellum clusters are not currently supported - skipping TessNetter");
        return;
    }
    const auto onComplete = [this, callback = std::move(callback)](TessNetRequest& request) {
        OnHeartbeat(request);
        if (callback)
            callback(request.ResponseAs<GetServerListResponse>() != nullptr);
    };
    m_Link.TessNetter().Ask(std::make_shared<GetServerList>(), Callback<TessNetRequest&>(this, onComplete));
}

void ConnectivityMonitor::OnHeartbeat(const TessNetRequest& request)
{
    BasicTessNetter& sender = m_Link.TessNetter();
    // Endpoints and clock are renewed before the link goes up, so handlers of OnConnectionUp find
    // both in place. An error other than a network one leaves the endpoints and the link's state
    // as they were.
    if (const auto reply = request.ResponseAs<GetServerListResponse>()) {
        UseServerList(reply->serverList);
        TessNetTime::SynchroniseWithServerTime(reply->dateTime);
        m_Link.SetToOnlineMode();
    } else if (request.ErrorAs<TessnetNetworkAccessError>()) {
        sender.endPointUrls = m_ForcedEndpoint.empty() ? m_Link.InitialSeeds() : std::vector{m_ForcedEndpoint};
        m_Link.SetToOfflineMode();
    } else {
        Log::Error("[Connectivity] An unknown connection error has occurred while updating the load balancing list.");
    }
}

void ConnectivityMonitor::UseServerList(const std::vector<TessNetClient::Text>& serverList)
{
    BasicTessNetter& sender = m_Link.TessNetter();
    sender.endPointUrls = m_Link.InitialSeeds();
    if (serverList.size() > kServerListEntries)
        Log::Warning(fmt::format("[Connectivity] The server list names {} nodes; only the first {} are used.",
                                 serverList.size(), kServerListEntries));
    // Empty entries count towards the limit too: of 20 entries the last 4 are not looked at, even
    // if some of the first 16 are empty.
    for (const std::string& address : std::span(serverList).first(std::min(serverList.size(), kServerListEntries))) {
        if (address.empty())
            continue;
        // The length is tested first, so an overlong address is not written to the log; 300
        // characters pass this test, 301 do not. Hosts are judged against the seeds, not the
        // current endpoints, so one listed node cannot vouch for another.
        if (address.size() > kNodeAddressLength)
            Log::Warning(fmt::format(
                "[Connectivity] The server list names a node of {} characters, which is not allowed.", address.size()));
        else if (sender.IsTrustedNode(address, m_Link.InitialSeeds()))
            sender.SafelyAddEndpoint(address);
        else
            Log::Warning("[Connectivity] The server list names a node that is not allowed: " + address);
    }
}

AuthenticatedTessNetter* ConnectivityMonitor::AuthenticatedSender() const
{
    return dynamic_cast<AuthenticatedTessNetter*>(&m_Link.TessNetter());
}

void ConnectivityMonitor::EnableReauthentication()
{
    m_Link.OnSessionRequiresReauthentication.Subscribe(this, [this](AuthenticatedTessNetter&, Completion completion) {
        RefreshSession([completion](const TessNetRequest& signIn) { completion(!signIn.tessnetError); });
    });
}

void ConnectivityMonitor::RefreshSession(TessNetRequest::CompleteCallback completion)
{
    if (!AuthenticatedSender())
        return;
    const auto signIn = std::make_shared<SimpleSignIn>(AnonymousIdentifierManager::AnonymousIdentifier());
    signIn->IsFirstUseOfIdentifier = AnonymousIdentifierManager::AnonymousIdentifierIsProvisional();
    signIn->tessnetRequestCompleteCallback =
        Callback<TessNetRequest&>(this, [this, completion = std::move(completion)](TessNetRequest& request) {
            // The session is stored before the completion runs, because the completion may send
            // the parked requests again at once. OnSignedIn also turns a reply of the wrong type
            // into an error, so the completion need only test tessnetError.
            OnSignedIn(request);
            if (completion)
                completion(request);
        });
    m_Link.TessNetter().Send(signIn);
}

void ConnectivityMonitor::OnSignedIn(TessNetRequest& request)
{
    if (request.tessnetError)
        return;
    const auto reply = request.ResponseAs<SimpleSignInResponse>();
    if (!reply) {
        request.tessnetResponse = nullptr;
        request.tessnetError = std::make_shared<TessNetError>("The sign-in was not answered with a session.");
        return;
    }
    if (!reply->NewIdentifier.empty())
        AnonymousIdentifierManager::OnNewIdentifierProvidedByServer(reply->NewIdentifier);
    else if (AnonymousIdentifierManager::AnonymousIdentifierIsProvisional())
        AnonymousIdentifierManager::ConfirmProvisionalIdentifier();
    AuthenticatedSender()->Session = reply;
}

bool ConnectivityMonitor::ResolveSessionErrors(const Requests& requests)
{
    AuthenticatedTessNetter* sender = AuthenticatedSender();
    if (!sender) {
        Log::Error(
            "[Connectivity] ResolveSessionErrors called on TessNetter which is not of type AuthenticatedTessNetter.");
        return false;
    }
    sender->Session = nullptr;
    if (!m_Link.OnSessionRequiresReauthentication.HasHandlers()) {
        Log::Warning("[Connectivity] OnSessionRequiresReauthentication has no listeners.");
        return false;
    }
    // A batch that fails while a sign-in runs joins the parked ones and starts no other. The list
    // is filled before the event is raised, since a handler may finish within that call and
    // OnReauthenticated must then find the requests.
    if (auto& parked = m_RequestsToBeSentAfterSessionResolution) {
        parked->insert(parked->end(), requests.begin(), requests.end());
    } else {
        parked = requests;
        m_Link.FireOnSessionRequiresReauthentication(*sender,
                                                     Callback<bool>(this, &ConnectivityMonitor::OnReauthenticated));
    }
    return true;
}

void ConnectivityMonitor::OnReauthenticated(bool success)
{
    // Emptied first, so that a later session error can begin a new sign-in and a repeated
    // completion does nothing.
    const std::optional<Requests> parked = std::exchange(m_RequestsToBeSentAfterSessionResolution, std::nullopt);
    if (parked && success)
        Resend(*parked);
    else if (parked)
        GiveUp(*parked);
}

void ConnectivityMonitor::Resend(const Requests& parked)
{
    // MustWaitForSession reads this mark, so a second session error does not park the request
    // again. Batches parked one after another leave as one: [a, b] and [c] go out as [a, b, c].
    for (const Shared<TessNetRequest>& request : parked)
        request->delivery.wasResent = true;
    m_Link.TessNetter().Dispatch(parked, {.errorMode = BasicTessNetter::ErrorMode::REPORT_ERROR});
}

void ConnectivityMonitor::GiveUp(const Requests& parked)
{
    Log::Error("[Connectivity] OnSessionRequiresReauthentication handler was unable to restore session validity.");
    m_Link.SetToOfflineMode();

    const auto error = std::make_shared<TessnetNetworkAccessError>("Unable to sign in.");
    Requests told;
    // If a wants network errors and b does not, a gets the shared error and its callback, while b
    // ends with no outcome and no callback.
    for (const Shared<TessNetRequest>& request : parked) {
        request->tessnetResponse = nullptr;
        request->tessnetError = request->delivery.wantsNetworkErrors ? error : nullptr;
        if (request->tessnetError)
            told.push_back(request);
    }
    m_Link.TessNetter().HandleCallbacks(told);
}

ConnectivityMonitor::IndicatorController::IndicatorController(TessNetterLink& link) : m_Link(link)
{
    const auto announce = [this](BasicTessNetter&) { Announce(); };
    link.OnConnectionDown.Subscribe(this, announce);
    link.OnConnectionUp.Subscribe(this, announce);
}

void ConnectivityMonitor::IndicatorController::SetIsInsideDisplayableZone(bool inside)
{
    m_IsInsideDisplayableZone = inside;
    Announce();
}

void ConnectivityMonitor::IndicatorController::Announce() const
{
    // The link changes its state before it raises its events, so one function serves both. An
    // unknown state or an empty link counts as offline.
    OnDisplayStatusChange.Raise(m_IsInsideDisplayableZone && !(m_Link && m_Link->CurrentlyOnline()));
}

}  // namespace grumm
