#pragma once

#include "host/shared/CurlTransfers.h"

namespace engine {

// The machine's network, for a game that has a server to talk to.
class DesktopNetwork final : public Network {
public:
    // With an empty address nothing is ever reachable.
    explicit DesktopNetwork(const std::string& serverUrl);

    bool IsReachable() const override { return m_IsReachable; }
    void Start(std::shared_ptr<Transfer> transfer) override { m_Curl.Start(std::move(transfer)); }

    void Advance(double realSeconds);

private:
    CurlTransfers m_Curl;
    bool m_NeedsLink;  // the server is on another machine
    bool m_IsReachable;
    double m_NextLookAtLinks = 0;
};

}  // namespace engine
