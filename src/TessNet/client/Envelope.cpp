/*
 * A batch becomes one JSON object whose array r holds a serialised request per element, and the
 * reply's array is read back against the same batch by position. Write clears old outcomes and
 * Read fills in new ones, so the batch must keep its order between the two. Faults in the reply
 * end as errors on the requests still without an outcome, except a surplus of elements, which
 * throws.
 */
#include "TessNet/client/Envelope.h"

#include "Prelude.h"
#include "TessNet/model/EditorWarning.h"
#include "TessNet/model/JsonText.h"
#include "TessNet/model/TessNetObjectCreator.h"

namespace grumm::Envelope {

using namespace TessNetClient;

namespace {

// A broken reply is logged only as far as its first member that may hold a sign-in secret.
std::string_view WithoutSecrets(std::string_view reply)
{
    // Each pass shortens the text further, so the cut falls at the earliest of the names in
    // whatever order they occur; a name that is absent cuts nothing.
    for (const std::string_view key : {"NewIdentifier", "ExistingIdentifier", "SessionId", "NewAccessToken"})
        reply = reply.substr(0, reply.find(key));
    return reply;
}

void LogServerError(const TessNetError& error)
{
    if (!dynamic_cast<const SessionAuthenticationError*>(&error))
        Log::Warning("[TessNet] Server TessNetError message: " + error.message);
    else
        WarnInEditor("[TessNet] SessionAuthenticationError message: {}", error.message);
}

// False when the element's tag names no reply.
bool ReadElement(const Json& element, TessNetRequest& request)
{
    const std::string& tag = element[kClassTagKey].AsString();
    const auto reply = As<TessNetResponse>(TessNetObjectCreator::CreateObject(tag));
    if (!reply) {
        Log::Error("[TessNet] Server Error: " + tag + " is not a valid return type.");
        return false;
    }
    reply->Deserialise(element);
    // An error is itself a kind of reply. Exactly one of the two fields is set here, so callers
    // can tell the cases apart by which is null.
    request.tessnetError = As<TessNetError>(reply);
    request.tessnetResponse = request.tessnetError ? nullptr : reply;
    if (request.tessnetError)
        LogServerError(*request.tessnetError);
    return true;
}

void ReadElements(const Json::Elements& elements, Batch requests)
{
    // With three requests and the elements [good, unknown tag, good], the first keeps its reply
    // and the other two get the error, as reading stops there. With only two good elements, the
    // third request is left without an outcome.
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i == requests.size())
            throw std::runtime_error("[TessNet] The reply holds more elements than the batch has requests.");
        if (!ReadElement(elements[i], *requests[i]))
            return FillRequestsWithErrors(requests, "Fatal Error: Returned data is not of a valid return type.");
    }
}

}  // namespace

std::string Write(Batch requests)
{
    return JoinEnclosed("{\"r\": [", requests, ",", "]}", [](const Shared<TessNetRequest>& request) {
        // A request that is sent again still holds its last outcome, and FillRequestsWithErrors
        // would pass it over if this were not cleared.
        request->tessnetResponse = nullptr;
        request->tessnetError = nullptr;
        return request->Serialise();
    });
}

void Read(const std::string& reply, Batch requests)
{
    const Json json = Json::Parse(reply).value_or(Json());
    if (!json.IsObject()) {
        Log::Error(fmt::format("[TessNet] Fatal Error: Returned data is not JSON parsable. {}", WithoutSecrets(reply)));
        FillRequestsWithErrors(requests, "Fatal Error: Returned data is not JSON parsable.");
    } else if (!json["r"].IsArray()) {
        Log::Error(fmt::format(
            "[TessNet] Fatal Error: Returned JSON is not in correct format, must have a root array called r. {}",
            WithoutSecrets(reply)));
        FillRequestsWithErrors(requests, "Fatal Error: Returned JSON is not in correct format.");
    } else {
        ReadElements(json["r"].AsArray(), requests);
    }
}

void FillRequestsWithErrors(Batch requests, std::string_view message)
{
    // The requests share this one error object, so a change made through one of them shows in the
    // others.
    const auto error = std::make_shared<TessNetError>(message);
    for (const Shared<TessNetRequest>& request : requests) {
        if (!request->HasOutcome())
            request->tessnetError = error;
    }
}

}  // namespace grumm::Envelope
