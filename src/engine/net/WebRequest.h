#pragma once

#include "engine/net/Http.h"

#include <memory>

namespace engine {

struct Transfer;

// False when the game was started without a server, or the machine has no network.
bool IsInternetReachable();

// An HTTP request, started by its construction and polled until done. It never blocks a frame and always ends: a
// silent peer or an oversized reply is an error. Destroying it cancels it. Bytes are held in std::string.
// A "file://" address reads from the data folder, and from nowhere else.
class WebRequest {
public:
    static WebRequest Get(std::string url, HttpHeaders headers = {});
    static WebRequest Post(std::string url, std::string body, HttpHeaders headers = {});
    explicit WebRequest(HttpRequest request);

    WebRequest(WebRequest&& other) noexcept = default;
    WebRequest& operator=(WebRequest&& other) noexcept;
    ~WebRequest();

    const std::string& Url() const;
    bool IsDone() const;
    // 0 to 1.
    float Progress() const;
    // Ends it at once with an error, unless it is done.
    void Cancel();

    // These are empty until it is done.
    // Why the transfer failed, or an error status such as "404 Not Found". Empty after a success.
    const std::string& Error() const;
    int Status() const;
    const std::string& Bytes() const;
    // The reply's bytes, taken away, so that a large one need not be copied.
    std::string TakeBytes();
    const HttpHeaders& Headers() const;
    // A header of the reply, by its name in any case.
    std::optional<std::string> Header(std::string_view name) const { return FindHeader(Headers(), name); }

private:
    std::shared_ptr<Transfer> m_Transfer;
};

// Percent-encodes all but letters, digits and "-._~", for use within an address.
std::string EscapeUrlPart(std::string_view text);

}  // namespace engine
