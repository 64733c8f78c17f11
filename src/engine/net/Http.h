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

struct HttpRequest {
    std::string url;
    std::optional<std::string> body;  // with one it is a POST, without a GET
    HttpHeaders headers;
    size_t maxReplyBytes = 64 << 20;
};

struct HttpReply {
    int status = 200;  // 0 when no server answered
    std::string body;
    HttpHeaders headers;
    std::string error;  // why the transfer failed; an error status needs none
};

}  // namespace engine
