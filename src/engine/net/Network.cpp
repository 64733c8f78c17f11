/*
 * Ends a transfer exactly once and puts its outcome into the reply.
 */
#include "engine/net/Network.h"

namespace engine {
namespace {

constexpr int kFirstErrorStatus = 300;  // a redirect that was not followed is no answer either

constexpr std::pair<int, const char*> kStatusNames[] = {
    {400, "Bad Request"}, {401, "Unauthorized"},        {403, "Forbidden"},
    {404, "Not Found"},   {429, "Too Many Requests"},   {500, "Internal Server Error"},
    {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"},
};

std::string DescribeStatus(int status)
{
    for (const auto& [number, name] : kStatusNames)
        if (number == status)
            return std::to_string(status) + " " + name;
    return std::to_string(status) + " Error";
}

}  // namespace

void Transfer::Finish(HttpReply answer)
{
    // The first ending wins, so an answer that arrives after a cancel changes nothing.
    if (isDone)
        return;
    // Fail comes back into Finish with an empty body, which passes this test.
    if (answer.body.size() > request.maxReplyBytes)
        return Fail(kTooLarge);
    // An error text already given is kept. Otherwise 404 becomes "404 Not Found" and an unlisted
    // 418 "418 Error". The body stays readable.
    if (answer.error.empty() && answer.status >= kFirstErrorStatus)
        answer.error = DescribeStatus(answer.status);

    reply = std::move(answer);
    progress = 1;
    isDone = true;
}

}  // namespace engine
