#pragma once

#include "host/shared/CurlTransfers.h"

#include <functional>

namespace engine {

// A network on which runs repeat: every reply arrives a fixed number of frames after its request. A real transfer is
// made between two frames, while game time holds still. One that takes longer than a few real seconds counts as a
// silent peer, which fails in game time at the request's deadline. It begins offline.
class HeadlessNetwork final : public Network {
public:
    static constexpr int kLatencyFrames = 3;
    static constexpr double kRealSecondsAFetch = 5;

    // Gives the reply to a request, or nothing for a peer that stays silent until the idle limit or the deadline.
    using Responder = std::function<std::optional<HttpReply>(const HttpRequest&)>;

    bool IsReachable() const override { return m_IsOnline; }
    void Start(std::shared_ptr<Transfer> transfer) override;

    // Going offline fails the transfers under way.
    void SetOnline(bool online);
    // Goes online, with `responder` in place of the real network.
    void AnswerWith(Responder responder);
    // While the network stalls nothing arrives, and what waits for longer than the idle limit fails.
    void SetStalled(bool stalled) { m_IsStalled = stalled; }

    // Makes a real transfer and waits for it, for a responder that lets some requests through. One that takes more
    // than a few real seconds gives nothing: its peer counts as silent, and the request fails at its own deadline.
    std::optional<HttpReply> Fetch(HttpRequest request);
    bool IsIdle() const { return m_Open.empty(); }

    // One frame of that length passes.
    void Advance(double seconds);

private:
    struct Open {
        std::shared_ptr<Transfer> transfer;
        std::optional<HttpReply> reply;
        bool wasSent = false;
        int framesSinceReply = 0;
        double silentSeconds = 0;
    };

    void Advance(Open& open, double seconds);

    CurlTransfers m_Curl;
    Responder m_Responder = [this](const HttpRequest& request) { return Fetch(request); };
    std::vector<Open> m_Open;
    bool m_IsOnline = false;
    bool m_IsStalled = false;
};

}  // namespace engine
