#include "TessNet/wire/AdPriority/AdPriority.h"
#include "server/calls/Calls.h"

namespace grumm::server {

using namespace TessNetClient::AdPriority::AdPriority;
using Call = Backend::Call;

namespace {

// The home's ad-priority.json holds the reply's members; without it, the list that the game ships is served, whose
// one member is the reply's text.
Json ListAdverts(const GetAdPriority&, const Call& call)
{
    Json reply = call.backend.shelf.ReadOrShipped("ad-priority", "PreCachedAdverts");
    if (const Json* shipped = reply.IsObject() ? reply.Find("GooglePlay") : nullptr)
        reply = shipped->IsString() ? Json::Parse(shipped->AsString()).value_or(Json::Object()) : Json::Object();
    if (!reply.IsObject())
        reply = Json::Object();
    reply.Set(TessNetClient::kClassTagKey, TessNetClient::ClassTag<GetAdPriorityResponse>());
    return reply;
}

}  // namespace

void AddAdvertCalls(Backend& backend)
{
    backend.On<GetAdPriority>(Backend::Access::Open, ListAdverts);
}

}  // namespace grumm::server
