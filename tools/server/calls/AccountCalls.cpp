#include "TessNet/wire/Analytics/Events.h"
#include "TessNet/wire/Facebook/SignIn.h"
#include "TessNet/wire/Session/Simple.h"
#include "TessNet/wire/Vellum/LoadBalancing.h"
#include "server/calls/Calls.h"

namespace grumm::server {

using namespace TessNetClient::Analytics::Events;
using namespace TessNetClient::Facebook::SignIn;
using namespace TessNetClient::Session::Simple;
using namespace TessNetClient::Vellum::LoadBalancing;
using Call = Backend::Call;

namespace {

GetServerListResponse AnswerHeartbeat(const GetServerList&, const Call& call)
{
    GetServerListResponse reply;
    reply.serverList = TessNetClient::List<TessNetClient::Text>::Empty();
    reply.dateTime = call.now;
    return reply;
}

SimpleSignInResponse SignIn(const SimpleSignIn& request, const Call& call)
{
    if (request.Identifier.empty())
        throw std::invalid_argument("A sign-in needs an identifier.");
    Database& database = call.backend.database;
    SimpleSignInResponse reply;
    Json player = database.One("SELECT id FROM players WHERE identifier = ?", {request.Identifier});
    if (!player.IsNull() && request.IsFirstUseOfIdentifier)
        reply.NewIdentifier = MakeSecret();
    if (player.IsNull() || request.IsFirstUseOfIdentifier)
        player = database.One("INSERT INTO players (identifier) VALUES (?) RETURNING id",
                              {reply.NewIdentifier.empty() ? request.Identifier : reply.NewIdentifier});
    reply.SessionId = call.backend.OpenSession(player.AsInteger());
    reply.SessionHandler = "stand-in";
    return reply;
}

// The first player to link an account owns it, and whoever links it later is told to become that player. The token
// must be one that the stand-in's social login gave for that account.
Json Link(const ConnectFacebook& request, const Call& call)
{
    if (request.UserId.empty() || request.AccessToken.empty())
        return Refusal<FacebookRequiresLogin>("A link needs a user id and a token.");
    Database& database = call.backend.database;
    const Json vouched = database.One("SELECT 1 FROM social_tokens WHERE token = ? AND account = ?",
                                      {request.AccessToken, request.UserId});
    if (vouched.IsNull())
        return Refusal<FacebookRequiresLogin>("The social network does not vouch for that token.");
    database.Run("INSERT OR IGNORE INTO links VALUES (?, ?)", {request.UserId, call.player});
    Json reply = Tagged<ConnectFacebookResponse>();
    reply.Set("NewAccessToken", MakeSecret());
    reply.Set("DisplayName", request.UserId);
    reply.Set(
        "ExistingIdentifier",
        database.One("SELECT identifier FROM players JOIN links ON id = player WHERE account = ?", {request.UserId}));
    return reply;
}

// The account stays its owner's, so that logging in again finds the same progress.
Json Unlink(const DisconnectFacebook& request, const Call& call)
{
    const Json owner = call.backend.database.One("SELECT player FROM links WHERE account = ?", {request.UserId});
    return owner == Json(call.player) ? Tagged<TessNetClient::VoidResponse>()
                                      : Refusal<FacebookRequiresLogin>("That account is not linked to this player.");
}

SessionIdResponse StartAnalytics(const SessionStartRequest&, const Call&)
{
    SessionIdResponse reply;
    reply.SessionId = MakeSecret();
    return reply;
}

}  // namespace

void AddAccountCalls(Backend& backend)
{
    using enum Backend::Access;
    backend.On<GetServerList>(Open, AnswerHeartbeat);
    backend.On<SimpleSignIn>(Open, SignIn);
    backend.On<ConnectFacebook>(SignedIn, Link);
    backend.On<DisconnectFacebook>(SignedIn, Unlink);
    backend.On<SessionStartRequest>(Open, StartAnalytics);
}

}  // namespace grumm::server
