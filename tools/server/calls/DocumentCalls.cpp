/*
 * Stores documents by player and name, and answers three signed-in calls: for a document's stamp,
 * for the whole of it, and to write it. All three go through Find, which looks under the calling
 * player's number, so two players can use the same name without meeting. The stamp guards a write:
 * whoever replaces a stored document must name the stamp it has now, and gets the stored one back
 * if they don't.
 */
#include "TessNet/wire/CloudDocument/Core.h"
#include "server/calls/Calls.h"

namespace grumm::server {

using namespace TessNetClient::CloudDocument::Core;
using Call = Backend::Call;

namespace {

// The caller's document as it travels, or null. Its content is never looked into.
Json Find(const std::string& name, const Call& call)
{
    const auto rows = call.backend.database.Run("SELECT stamp, content FROM documents WHERE player = ? AND name = ?",
                                                {call.player, name});
    if (rows.empty())
        return {};
    return Json::Object({{"Name", name},
                         {"Timestamp", rows[0][0]},
                         {"Content", Json::Parse(rows[0][1].AsString()).value()},
                         {std::string(TessNetClient::kClassTagKey), TessNetClient::ClassTag<CloudDocument>()}});
}

Json With(Json reply, std::string_view key, Json value)
{
    reply.Set(key, std::move(value));
    return reply;
}

Json Missing()
{
    return Refusal<NoSuchDocumentError>("There is no such document.");
}

Json ReadTimestamp(const GetTimestamp& request, const Call& call)
{
    const Json stored = Find(request.Name, call);
    return stored.IsNull() ? Missing() : With(Tagged<TimestampResponse>(), "Timestamp", stored["Timestamp"]);
}

Json Read(const GetDocument& request, const Call& call)
{
    const Json stored = Find(request.Name, call);
    return stored.IsNull() ? Missing() : With(Tagged<GetDocumentResponse>(), "Document", stored);
}

Json Write(const SetDocument& request, const Call& call)
{
    // Taken from the raw request, where the upload is a document whose own content lies one level
    // further down. That inner object is stored as text and so comes back as it was sent.
    const Json& content = call.request["Content"]["Content"];
    if (!content.IsObject())
        throw std::invalid_argument("The upload holds no content.");
    const Json stored = Find(request.Name, call);
    if (!stored.IsNull() && stored["Timestamp"].AsInteger() != request.Timestamp)
        return With(Refusal<TimestampMismatchConflictError>("The document has changed."), "Document", stored);

    // A new stamp is above the one it replaces, even within one tick or when the clock has gone
    // back. With 1000 stored and a clock at 990, the result is 1001; with a clock at 2000, it is
    // 2000.
    const int64_t stamp = stored.IsNull() ? call.now : std::max(call.now, request.Timestamp + 1);
    call.backend.database.Run("REPLACE INTO documents VALUES (?, ?, ?, ?)",
                              {call.player, request.Name, stamp, content.Dump()});
    return With(Tagged<TimestampResponse>(), "Timestamp", stamp);
}

}  // namespace

void AddDocumentCalls(Backend& backend)
{
    using enum Backend::Access;
    backend.On<GetTimestamp>(SignedIn, ReadTimestamp);
    backend.On<GetDocument>(SignedIn, Read);
    backend.On<SetDocument>(SignedIn, Write);
}

}  // namespace grumm::server
