#pragma once

#include "host/shared/CurlTransfers.h"

#include <functional>

namespace engine {

// A network on which runs repeat: every reply arrives a fixed number of frames after its request. A real transfer is
// made between two frames, while game time holds still. It begins offline.
class HeadlessNetwork final : public Network {
public:
    static constexpr int kLatencyFrames = 3;

    // Gives the reply to a request, or nothing for a peer that stays silent until the idle limit.
    using Responder = std::function<std::optional<HttpReply>(const HttpRequest&)>;

    bool IsReachable() const override { return m_IsOnline; }
    void Start(std::shared_ptr<Transfer> transfer) override;

    // Going offline fails the transfers under way.
    void SetOnline(bool online);
    // Goes online, with `responder` in place of the real network.
    void AnswerWith(Responder responder);
    // While the network stalls nothing arrives, and what waits for longer than the idle limit fails.
    void SetStalled(bool stalled) { m_IsStalled = stalled; }

    // Makes a real transfer and waits for it. For a responder that lets some requests through.
    HttpReply Fetch(HttpRequest request) { return m_Curl.Fetch(std::move(request)); }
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
