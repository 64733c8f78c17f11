/*
 * Keeps the started transfers in a list and moves them on at each Advance: the responder is asked
 * once, its reply held back for some frames, then handed over. Finished transfers leave the list
 * at the end of Advance, so those that SetOnline fails keep IsIdle false until then.
 */
#include "host/headless/HeadlessNetwork.h"

#include <algorithm>

namespace engine {

void HeadlessNetwork::Start(std::shared_ptr<Transfer> transfer)
{
    m_Open.push_back({std::move(transfer)});
}

void HeadlessNetwork::SetOnline(bool online)
{
    m_IsOnline = online;
    if (!online)
        for (const Open& open : m_Open)
            open.transfer->Fail(Transfer::kOffline);
}

void HeadlessNetwork::AnswerWith(Responder responder)
{
    m_Responder = std::move(responder);
    m_IsOnline = true;
}

std::optional<HttpReply> HeadlessNetwork::Fetch(HttpRequest request)
{
    // A 30-second deadline is cut to 5, and running out of those means silence; a 3-second one
    // stays, and its time-out is returned as a reply.
    const bool isCapped = request.deadlineSeconds > kRealSecondsAFetch;
    request.deadlineSeconds = std::min(request.deadlineSeconds, kRealSecondsAFetch);
    HttpReply reply = m_Curl.Fetch(std::move(request));
    if (isCapped && reply.status == 0 && reply.error == Transfer::kTimedOut)
        return std::nullopt;
    return reply;
}

void HeadlessNetwork::Advance(double seconds)
{
    for (Open& open : m_Open)
        if (!open.transfer->isDone)
            Advance(open, seconds);
    std::erase_if(m_Open, [](const Open& open) { return open.transfer->isDone; });
}

void HeadlessNetwork::Advance(Open& open, double seconds)
{
    if (!m_IsStalled && !std::exchange(open.wasSent, true))
        open.reply = m_Responder(open.transfer->request);

    // With 3 latency frames, the frame that gets the reply shows progress 1/3, the next 2/3, and
    // the third finishes.
    if (m_IsStalled || !open.reply) {
        open.silentSeconds += seconds;
        if (open.silentSeconds >= std::min<double>(kIdleSeconds, open.transfer->request.deadlineSeconds))
            open.transfer->Fail(Transfer::kTimedOut);
    } else if (++open.framesSinceReply < kLatencyFrames) {
        open.transfer->progress = float(open.framesSinceReply) / kLatencyFrames;
    } else {
        open.transfer->Finish(std::move(*open.reply));
    }
}

}  // namespace engine
