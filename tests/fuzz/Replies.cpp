#include "Fuzzer.h"
#include "TessNet/client/Envelope.h"
#include "TessNet/model/TessNetObjectCreator.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "TessNet/wire/GenericConfiguration/Core.h"
#include "TessNet/wire/Leaderboards/Standard.h"
#include "TessNet/wire/StaticDataAPI/Core.h"
#include "TessNet/wire/Store/Core.h"
#include "engine/net/Encodings.h"

// A reply body from the back end, handed to a batch such as the game sends at its start, as the sender does: a body
// that begins as gzip does is unpacked first, as a scrambled one is once its mask is off. Then each reply is used as
// its reader would: the caches store a reply's text and read it back, and the maps of configuration, static data and
// documents become JSON.

using namespace TessNetClient;
using grumm::fuzz::Require;

namespace {

std::vector<Shared<TessNetRequest>> Batch()
{
    return {std::make_shared<GenericConfiguration::Core::GetGenericConfiguration>(),
            std::make_shared<StaticDataAPI::Core::GetStaticDataRequestIfNewer>(),
            std::make_shared<Store::Core::GetStoreFronts>(), std::make_shared<Leaderboards::Standard::GetLeaderboard>(),
            std::make_shared<CloudDocument::Core::GetDocument>()};
}

void ReadMap(const Shared<WireMap>& map)
{
    if (map)
        Require(WireValue(map).ToJson().IsObject(), "a map does not become a JSON object");
}

// What the game's readers of these replies reach into.
void ReadContents(const TessNetResponse& reply)
{
    if (const auto* configuration =
            dynamic_cast<const GenericConfiguration::Core::GetGenericConfigurationResponse*>(&reply))
        ReadMap(configuration->Elements);
    if (const auto* data = dynamic_cast<const StaticDataAPI::Core::GetStaticDataResponse*>(&reply))
        ReadMap(data->StaticData);
    if (const auto* document = dynamic_cast<const CloudDocument::Core::GetDocumentResponse*>(&reply);
        document && document->Document)
        ReadMap(document->Document->Content);
}

// A reply that was read once is stored as text, and must read back from it as the same text.
void StoreAndReload(const TessNetResponse& reply)
{
    const std::string text = reply.Serialise();
    const Shared<TessNetObject> copy = TessNetObjectCreator::CreateObject(ClassTagOf(typeid(reply)));
    Require(copy != nullptr, "a reply's own class tag names no class");
    Require(copy->TryDeserialise(text), "a stored reply does not read back");
    Require(copy->Serialise() == text, "a stored reply reads back as another");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string body(grumm::fuzz::AsText(data, size));
    if (body.starts_with("\x1f\x8b")) {
        std::optional<std::string> unpacked = engine::Gunzip(body);
        if (!unpacked)
            return 0;
        body = std::move(*unpacked);
    }

    const std::vector<Shared<TessNetRequest>> requests = Batch();
    try {
        grumm::Envelope::Read(body, requests);
    } catch (const std::exception&) {
        // The sender catches what an element that cannot be read throws, and gives the batch an error.
        grumm::Envelope::FillRequestsWithErrors(requests, "Fatal Error: Returned data could not be read.");
    }
    for (const Shared<TessNetRequest>& request : requests) {
        if (request->tessnetResponse) {
            ReadContents(*request->tessnetResponse);
            StoreAndReload(*request->tessnetResponse);
        }
    }
    return 0;
}
