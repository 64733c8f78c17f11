#pragma once

#include "TessNet/model/Messages.h"
#include "server/Database.h"
#include "server/Shelf.h"

#include <map>

namespace grumm::server {

using engine::Json;

// The back end's side of the protocol, without the HTTP: it answers an envelope of requests with an envelope of
// replies. The calls themselves are in calls/; one that nobody answers gets a VoidResponse. Not for several threads.
class Backend {
public:
    // What an answer has to go by.
    struct Call {
        Backend& backend;
        const Json& request;  // as it arrived
        int64_t player;       // 0 without a session
        int64_t now;          // epoch milliseconds
    };

    enum class Access { Open, SignedIn };

    // With an empty home nothing is kept. `data` is the game's packed content.
    Backend(const std::filesystem::path& home, const std::filesystem::path& data);

    // Throws std::invalid_argument for a text that is no envelope. A bad request within one gets an error reply.
    std::string Answer(std::string_view envelope, const std::string& sessionId);

    // Makes `answer(request, call)` the handler of a request class. It gives a reply, as a message or as JSON.
    template <class Request, class Answer>
    void On(Access access, Answer answer)
    {
        const auto handle = [answer](const Call& call) {
            Request request;
            request.Deserialise(call.request);
            return TextOf(answer(request, call));
        };
        m_Routes[TessNetClient::ClassTag<Request>()] = {access, handle};
    }

    // Gives the session's id.
    std::string OpenSession(int64_t player);
    void ExpireSessions() { m_Sessions.clear(); }
    // From now on the clock stands at this time, in place of the machine's.
    void SetClock(int64_t epochMilliseconds) { m_Clock = epochMilliseconds; }
    // The next request of that class ("SetDocument") gets an error with that class tag.
    void FailNext(std::string call, std::string errorTag) { m_Failures.emplace(std::move(call), std::move(errorTag)); }

    Database database;
    const Shelf shelf;

private:
    struct Route {
        Access access;
        std::function<std::string(const Call&)> handle;
    };

    static std::string TextOf(const TessNetClient::TessNetSerialisable& reply) { return reply.Serialise(); }
    static std::string TextOf(const Shared<TessNetResponse>& reply) { return reply->Serialise(); }
    static std::string TextOf(const Json& reply) { return reply.Dump(); }

    std::string AnswerRequest(const Json& request, const std::string& sessionId);
    std::optional<std::string> TakeFailure(std::string_view tag);
    int64_t Now() const;

    std::map<std::string, Route> m_Routes;      // by class tag
    std::map<std::string, int64_t> m_Sessions;  // the player of each id
    std::multimap<std::string, std::string> m_Failures;
    std::optional<int64_t> m_Clock;
};

// A reply that is still to be given its members.
template <class Reply>
Json Tagged()
{
    return Json::Object({{std::string(TessNetClient::kClassTagKey), TessNetClient::ClassTag<Reply>()}});
}

template <class Error>
Json Refusal(std::string_view message)
{
    Json error = Tagged<Error>();
    error.Set("message", message);
    return error;
}

// For sessions and identifiers, from the system's random source.
std::string MakeSecret();

}  // namespace grumm::server
