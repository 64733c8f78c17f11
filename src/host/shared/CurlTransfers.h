#pragma once

#include "engine/net/Network.h"

#include <memory>
#include <vector>

namespace engine {

// Real HTTP transfers, side by side on the calling thread.
class CurlTransfers {
public:
    CurlTransfers();
    ~CurlTransfers();

    void Start(std::shared_ptr<Transfer> transfer);
    // Does what can be done without waiting.
    void Advance();
    // Waits for the reply.
    HttpReply Fetch(HttpRequest request);

private:
    class Job;

    void FinishEndedJobs();

    std::unique_ptr<void, void (*)(void*)> m_Multi;  // made by the first transfer, as that takes a while
    std::vector<std::unique_ptr<Job>> m_Jobs;
};

// Whether an address names this machine.
bool IsLoopback(const std::string& url);

}  // namespace engine
