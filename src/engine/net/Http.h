#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Names and values, in order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The value of the first header of that name, whatever its case.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

// A request names the most that it may take, in bytes and in seconds, by what its reply can hold: what a peer sends
// beyond that costs neither memory nor time.
struct HttpRequest {
    static constexpr size_t kDefaultReplyBytes = 4 << 20;
    static constexpr double kDefaultDeadlineSeconds = 30;

    std::string url;
    std::optional<std::string> body;  // with one it is a POST, without a GET
    HttpHeaders headers;
    size_t maxReplyBytes = kDefaultReplyBytes;
    double deadlineSeconds = kDefaultDeadlineSeconds;  // for the whole transfer, however steadily the bytes come
};

struct HttpReply {
    int status = 200;  // 0 when no server answered
    std::string body;
    HttpHeaders headers;
    std::string error;  // why the transfer failed; an error status needs none
};

}  // namespace engine
