#include "TessNet/wire/Bulletin/Core.h"
#include "TessNet/wire/GrummRumble2/Challenge.h"
#include "TessNet/wire/GrummRumble2/DailyChallenge.h"
#include "TessNet/wire/StaticDataAPI/Core.h"
#include "TessNet/wire/Store/Cache.h"
#include "TessNet/wire/Store/Core.h"
#include "server/calls/Calls.h"

namespace grumm::server {

using namespace TessNetClient::Bulletin::Core;
using namespace TessNetClient::StaticDataAPI::Core;
namespace Challenge = TessNetClient::GrummRumble2::Challenge;
namespace Daily = TessNetClient::GrummRumble2::DailyChallenge;
namespace Store = TessNetClient::Store;
using Call = Backend::Call;

namespace {

constexpr std::string_view kVariation = "Default";
constexpr std::string_view kDailyWords[] = {"Moss", "Ember", "Burrow", "Lamp", "Heron", "Brass", "Tunnel"};

Shelf::Sector SectorOf(const std::string& name, const Call& call)
{
    std::optional<Shelf::Sector> sector = call.backend.shelf.ReadSector(name);
    if (!sector)
        throw std::invalid_argument("There is no static data called " + name);
    return std::move(*sector);
}

Json Describe(const Shelf::Sector& sector, bool withData)
{
    Json reply = withData ? Tagged<GetStaticDataResponse>() : Tagged<GetStaticDataTimeStampResponse>();
    if (withData)
        reply.Set("StaticData", sector.data);
    reply.Set("TimeStamp", sector.timestamp);
    reply.Set("VariationName", kVariation);
    return reply;
}

Json ReadSectorIfNewer(const GetStaticDataRequestIfNewer& request, const Call& call)
{
    const Shelf::Sector sector = SectorOf(request.DocumentName, call);
    return Describe(sector, sector.timestamp > request.TimeStamp);
}

Json ReadSector(const GetStaticDataRequest& request, const Call& call)
{
    return Describe(SectorOf(request.DocumentName, call), true);
}

Json ReadSectorTimeStamp(const GetStaticDataTimeStampRequest& request, const Call& call)
{
    return Describe(SectorOf(request.DocumentName, call), false);
}

GetStaticDocumentResponse ReadDocument(const GetStaticDocumentRequest& request, const Call& call)
{
    const std::optional<Shelf::Sector> document = call.backend.shelf.ReadSector(request.DocumentName);
    GetStaticDocumentResponse reply;
    reply.DocumentText = (document ? document->data : Json::Object()).Dump();
    reply.VariationName = kVariation;
    return reply;
}

// Answers with a file that holds the reply's members, or with the one that the game ships with.
template <class Reply>
auto FromFile(std::string_view name, std::string_view shippedName)
{
    return [=](const TessNetRequest&, const Call& call) {
        Json reply = call.backend.shelf.ReadOrShipped(name, shippedName);
        reply.Set(TessNetClient::kClassTagKey, TessNetClient::ClassTag<Reply>());
        return reply;
    };
}

bool IsActive(const Json& bulletin, int64_t now)
{
    const Json* start = bulletin.Find("StartTimestamp");
    const Json* end = bulletin.Find("EndTimestamp");
    return (!start || start->AsInteger() <= now) && (!end || now < end->AsInteger());
}

Json ListBulletins(const GetActiveBulletins&, const Call& call)
{
    Json reply = Tagged<GetActiveBulletinsResponse>();
    Json& active = reply.Set("Bulletins", Json::Array());
    const Json listed = call.backend.shelf.Read("bulletins");
    for (size_t i = 0; i < listed.Size(); ++i) {
        if (IsActive(listed[i], call.now))
            active.Append(listed[i]);
    }
    return reply;
}

// The word changes at the player's own midnight.
Daily::DailyChallengeResponse TellDailyWord(const Daily::DailyChallengeRequest& request, const Call& call)
{
    using engine::DateTime;
    const DateTime local =
        DateTime::FromEpochMilliseconds(call.now).AddMilliseconds(static_cast<double>(request.TimeZoneOffset));
    Daily::DailyChallengeResponse reply;
    reply.DayOfYear = local.DayOfYear();
    reply.DailyWord = kDailyWords[static_cast<size_t>(local.DayOfWeek())];
    reply.SecondsRemaining = static_cast<int>(std::ceil((local.Date().AddDays(1) - local).TotalSeconds()));
    return reply;
}

}  // namespace

void AddContentCalls(Backend& backend)
{
    using enum Backend::Access;
    backend.On<GetStaticDataRequestIfNewer>(Open, ReadSectorIfNewer);
    backend.On<GetStaticDataRequest>(Open, ReadSector);
    backend.On<GetStaticDataTimeStampRequest>(Open, ReadSectorTimeStamp);
    backend.On<GetStaticDocumentRequest>(Open, ReadDocument);
    backend.On<Store::Cache::GetStoreDataVersion>(
        Open, FromFile<Store::Cache::GetStoreDataVersionResponse>("store-version", "PreCached_StoreVersion"));
    backend.On<Store::Core::GetStoreFronts>(
        Open, FromFile<Store::Core::GetStoreFrontsResponse>("store-fronts", "PreCached_StoreFronts"));
    backend.On<Challenge::EventChallengeRequest>(
        Open, FromFile<Challenge::ChallengeResponse>("challenges", "Cache_DailyChallenges"));
    backend.On<GetActiveBulletins>(Open, ListBulletins);
    backend.On<Daily::DailyChallengeRequest>(Open, TellDailyWord);
}

}  // namespace grumm::server
