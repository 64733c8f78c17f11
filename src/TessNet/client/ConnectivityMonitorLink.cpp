/*
 * The link stands between a sender and its batches. On the way out it passes a batch on, or queues
 * it while a sign-in runs; on the way back it looks for missing outcomes and session errors, hands
 * the latter to the monitor, and lets the remaining callbacks run. The end of a sign-in releases
 * the queue.
 */
#include "TessNet/client/ConnectivityMonitor.h"
#include "TessNet/wire/Session/Simple.h"

namespace grumm {

using TessNetterLink = ConnectivityMonitor::TessNetterLink;

namespace {

bool IsSignIn(const Shared<TessNetRequest>& request)
{
    return TessNetClient::As<TessNetClient::Session::Simple::SimpleSignIn>(request) != nullptr;
}

// A sign-in would wait for itself, and a request is sent again only once.
bool MustWaitForSession(const Shared<TessNetRequest>& request)
{
    return request->ErrorAs<TessNetClient::SessionAuthenticationError>() && !request->delivery.wasResent &&
           !IsSignIn(request);
}

// Every later batch may be waiting for a sign-in's callback, so it must have an outcome.
void FailUnansweredSignIns(const BasicTessNetter::Requests& requests)
{
    for (const Shared<TessNetRequest>& request : requests) {
        if (IsSignIn(request) && !request->HasOutcome())
            request->tessnetError = std::make_shared<TessnetNetworkAccessError>("The sign-in was not answered.");
    }
}

}  // namespace

void TessNetterLink::EnableVellum()
{
    m_SupportsVellum = true;
    m_InitialSeeds = m_Sender.endPointUrls;
}

void TessNetterLink::SetToOnlineMode()
{
    // The new state is stored before the event is raised, so handlers that ask CurrentlyOnline get
    // the new answer.
    if (std::exchange(m_State, State::Up) == State::Up)
        return;
    Log::Info("[Connectivity] Connection has come up.");
    Announce(OnConnectionUp, "OnConnectionUp");
}

void TessNetterLink::SetToOfflineMode()
{
    if (std::exchange(m_State, State::Down) == State::Down) {
        Log::Info("[Connectivity] Connection is still down.");
        return;
    }
    Log::Info("[Connectivity] Connection has gone down.");
    Announce(OnConnectionDown, "OnConnectionDown");
}

void TessNetterLink::Announce(const Event<BasicTessNetter&>& event, std::string_view name) const
{
    if (event.HasHandlers())
        event.Raise(m_Sender);
    else
        Log::Warning(fmt::format("[Connectivity] {} has no listeners.", name));
}

void TessNetterLink::OnRequestPreSendCallback(const Requests& requests, BasicTessNetter::HandleCallbacksDelegate send)
{
    if (m_WaitingForSession)
        m_SessionPendingQueue.push_back([requests, send = std::move(send)] { send(requests); });
    else
        send(requests);
}

void TessNetterLink::OnResponseCallback(const Requests& requests, BasicTessNetter::HandleCallbacksDelegate runCallbacks)
{
    // A request with neither reply nor error means that the batch was not fully answered. This
    // test must come before FailUnansweredSignIns, which would hide the gap in a batch of one
    // sign-in. Setting the poll time to 0 has the next Update check the connection again.
    if (!std::ranges::all_of(requests, &TessNetRequest::HasOutcome)) {
        SetToOfflineMode();
        m_LastPollTime = 0;
        FailUnansweredSignIns(requests);
    }
    // Everything from the first such request on is parked, even if already answered: of [ok,
    // expired, ok], the first gets its callback now and the other two are sent again. Callbacks
    // thus keep the order of the batch.
    const auto firstParked = std::ranges::find_if(requests, MustWaitForSession);
    if (firstParked != requests.end())
        m_Monitor.ResolveSessionErrors(Requests(firstParked, requests.end()));
    if (firstParked != requests.begin())
        runCallbacks(Requests(requests.begin(), firstParked));
}

void TessNetterLink::FireOnSessionRequiresReauthentication(AuthenticatedTessNetter& sender, Completion completion)
{
    const auto completeAndRelease = [link = Ref(this), completion = std::move(completion)](bool success) {
        completion(success);
        if (link)
            link->ProcessSessionPendingQueue();
    };
    OnSessionRequiresReauthentication.Raise(sender, completeAndRelease);
    // Only now, so that the sign-in itself was let through; and not at all if a handler has finished already.
    m_WaitingForSession = m_Monitor.m_RequestsToBeSentAfterSessionResolution.has_value();
}

void TessNetterLink::ProcessSessionPendingQueue()
{
    // The flag is cleared and the queue emptied before the first send, so a batch that arrives
    // during the loop is neither held with nothing to release it nor added to the list being
    // walked.
    m_WaitingForSession = false;
    for (const std::function<void()>& send : std::exchange(m_SessionPendingQueue, {}))
        send();
}

}  // namespace grumm
