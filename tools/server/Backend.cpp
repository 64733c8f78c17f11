/*
 * Answers each request of an envelope and keeps the sessions, planned failures and clock that the
 * answers go by. The constructor lets the groups of calls register their handlers through On.
 * AnswerRequest then looks a handler up by class tag, checks the session, lets a planned failure
 * go first and otherwise runs the handler.
 */
#include "server/Backend.h"

#include "TessNet/model/JsonText.h"
#include "server/calls/Calls.h"

#include <chrono>
#include <random>

namespace grumm::server {

using namespace TessNetClient;

namespace {

// An empty path makes Database keep everything in memory. SQLite creates a missing file but not a
// missing directory.
std::filesystem::path PrepareDatabaseFile(const std::filesystem::path& home)
{
    if (home.empty())
        return {};
    std::filesystem::create_directories(home);
    return home / "server.sqlite";
}

Json SessionError(bool sessionWasProvided)
{
    Json error = Refusal<SessionAuthenticationError>("Sign in first.");
    error.Set("sessionWasProvided", sessionWasProvided);
    return error;
}

}  // namespace

Backend::Backend(const std::filesystem::path& home, const std::filesystem::path& data)
    : database(PrepareDatabaseFile(home)), shelf(home, data)
{
    for (const auto add :
         {AddAccountCalls, AddDocumentCalls, AddContentCalls, AddLeaderboardCalls, AddFriendCalls, AddAdvertCalls})
        add(*this);
}

std::string Backend::Answer(std::string_view envelope, const std::string& sessionId)
{
    const Json json = Json::Parse(envelope).value_or(Json());
    const Json* requests = json.Find("r");
    if (!requests || !requests->IsArray())
        throw std::invalid_argument("The body must be a JSON object with the list \"r\".");
    return JoinEnclosed("{\"r\": [", requests->AsArray(), ",", "]}", [&](const Json& request) {
        // Caught for each request, so that one fault costs only its own reply.
        try {
            return AnswerRequest(request, sessionId);
        } catch (const std::exception& fault) {
            return TextOf(TessNetError(fault.what()));
        }
    });
}

std::string Backend::AnswerRequest(const Json& request, const std::string& sessionId)
{
    const std::string& tag = request[kClassTagKey].AsString();
    const auto route = m_Routes.find(tag);
    const auto session = m_Sessions.find(sessionId);
    const int64_t player = session == m_Sessions.end() ? 0 : session->second;

    // Comes before the planned failures, so that a request turned away here does not use one up. A
    // tag without a handler passes, and gets a VoidResponse unless a failure waits for it.
    if (route != m_Routes.end() && route->second.access == Access::SignedIn && player == 0)
        return TextOf(SessionError(!sessionId.empty()));
    if (const std::optional<std::string> failure = TakeFailure(tag))
        return *failure;
    return route == m_Routes.end() ? TextOf(VoidResponse()) : route->second.handle({*this, request, player, Now()});
}

std::optional<std::string> Backend::TakeFailure(std::string_view tag)
{
    // Without a dot rfind gives npos, and npos + 1 is 0, so the whole tag is the name.
    const std::string call(tag.substr(tag.rfind('.') + 1));
    const auto [first, end] = m_Failures.equal_range(call);
    if (first == end)
        return std::nullopt;
    Json error = Refusal<TessNetError>(call + " was told to fail.");
    // Taking the entry out makes it count once. Several for one call come up in the order they
    // were added.
    error.Set(kClassTagKey, m_Failures.extract(first).mapped());
    return TextOf(error);
}

std::string Backend::OpenSession(int64_t player)
{
    return m_Sessions.emplace(MakeSecret(), player).first->first;
}

int64_t Backend::Now() const
{
    using namespace std::chrono;
    return m_Clock.value_or(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string MakeSecret()
{
    std::random_device source;
    // Five numbers of 32 bits, padded to 8 digits each, make 40 hexadecimal digits.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source(), source());
}

}  // namespace grumm::server
