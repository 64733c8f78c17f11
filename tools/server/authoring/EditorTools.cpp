#include "server/authoring/EditorTools.h"

#include "engine/core/Strings.h"
#include "engine/net/WebRequest.h"
#include "host/shared/CurlTransfers.h"

namespace grumm {

using namespace engine;
using TessNetClient::StaticDataAPI::Core::GetStaticDataResponse;

namespace {

constexpr int kOk = 200;

HttpReply AskStaticDataApi(const std::string& server, const std::string& action)
{
    return CurlTransfers().Fetch({.url = fmt::format("http://{}/web/StaticDataAPI?action={}", server, action)});
}

}  // namespace

GetStaticDataResponse EditorTools::DownloadEditorGetStaticDataResponse(const std::string& server,
                                                                       std::string_view sector,
                                                                       std::string_view variation)
{
    const HttpReply reply = AskStaticDataApi(
        server, fmt::format("retrieveData&sector={}&variation={}", EscapeUrlPart(sector), EscapeUrlPart(variation)));
    Json data = Json::Parse(reply.body).value_or(Json());
    if (reply.status != kOk || !data.IsObject())
        throw std::runtime_error(fmt::format("Could not download the sector {}. {}", sector, reply.error));

    const Json timestamp = data["$timestamp"];
    data.Erase("$timestamp");
    GetStaticDataResponse response;
    response.Deserialise(Json::Object({{"VariationName", variation}, {"TimeStamp", timestamp}, {"StaticData", data}}));
    return response;
}

int TessNetUniqueIdProvider::GetUniqueId(const std::string& server)
{
    const HttpReply reply = AskStaticDataApi(server, "autoIncr");
    const std::optional<int> id = ParseInt(reply.body);
    if (reply.status != kOk || !id)
        throw std::runtime_error("This TessNet server may not support autoincr");
    return *id;
}

}  // namespace grumm
