#pragma once

#include "engine/net/Http.h"

#include <memory>

namespace engine {

// One request on its way, shared by the WebRequest that asked and the host that works on it.
struct Transfer {
    static constexpr const char* kTooLarge = "The reply is too large";
    static constexpr const char* kOffline = "No internet connection";
    static constexpr const char* kTimedOut = "Timeout was reached";

    // Ends it. An error status becomes an error text, and a reply over the request's limit a failure.
    void Finish(HttpReply answer);
    void Fail(std::string reason) { Finish({.status = 0, .error = std::move(reason)}); }

    HttpRequest request;
    HttpReply reply{.status = 0};
    float progress = 0;
    bool isDone = false;  // set early, it tells the host to give up
};

// The host's side of WebRequest.
class Network {
public:
    static constexpr int kConnectSeconds = 10;
    static constexpr int kIdleSeconds = 30;

    virtual ~Network() = default;

    virtual bool IsReachable() const = 0;
    // Takes an http or https request whose address and headers have been checked. Advances it between frames.
    virtual void Start(std::shared_ptr<Transfer> transfer) = 0;
};

}  // namespace engine
