/*
 * Brings one named document up to date in two steps: it asks for the server's timestamp, and
 * downloads the whole document only when that is later than the cached one's. The cached copy is
 * read once, before the first request, and travels through the callbacks, so the copy that was
 * compared is also the one delivered as a fallback. A downloaded document is stored before it is
 * delivered. Both requests go through Fetch, which reduces each result to an error or a reply.
 */
#include "TessNet/caches/TessNetStaticDataCache.h"

#include "engine/assets/Resources.h"
#include "engine/device/Prefs.h"

namespace grumm {

using namespace TessNetClient::StaticDataAPI::Core;

// The key is built from the member, since documentName has been moved from by then. This relies on
// m_StaticDataDocumentName being declared before m_PrefsCacheKey.
TessNetStaticDataCache::TessNetStaticDataCache(Ref<BasicTessNetter> sender, std::string documentName,
                                               std::string knownVariationName)
    : m_TessNetter(std::move(sender)), m_StaticDataDocumentName(std::move(documentName)),
      m_PrefsCacheKey(kStoredDocument(m_StaticDataDocumentName)), m_KnownVariationName(std::move(knownVariationName))
{
}

std::string TessNetStaticDataCache::GetPreCacheFileName(std::string_view documentName, std::string_view variationName)
{
    // Document "Shop" in variation "Default" gives "PreCache/StaticDataPreCache_Shop_Default".
    return fmt::format("PreCache/StaticDataPreCache_{}_{}", documentName, variationName);
}

std::string TessNetStaticDataCache::LoadShippedText() const
{
    const std::string path = GetPreCacheFileName(m_StaticDataDocumentName, m_KnownVariationName);
    const Ref<TextAsset> file = Resources::Load<TextAsset>(path);
    if (!file)
        Log::Error("No precache text file exists for static data: " + path);
    return file ? file->Text() : "";
}

Shared<GetStaticDataResponse> TessNetStaticDataCache::GetCachedStaticData() const
{
    const std::string stored = Prefs::Get(m_PrefsCacheKey);
    const auto document = std::make_shared<Document>();
    // The shipped file is looked up only when nothing is stored, so its absence is not logged on a
    // device that has a stored copy. Callers get an object even after a failed read and need no
    // null check.
    if (!document->TryDeserialise(stored.empty() ? LoadShippedText() : stored))
        Log::Error("[StaticDataCache] No valid cached data / no valid precached data.");
    return document;
}

void TessNetStaticDataCache::GetLatestStaticData(IncomingStaticDataDelegate deliver)
{
    const Shared<Document> cached = GetCachedStaticData();
    const auto onDownloaded = [this, cached, deliver](const Shared<TessNetError>& error,
                                                      const Shared<Document>& latest) {
        if (error)
            return DeliverFailure(error, cached, deliver);
        UpdateCache(*latest);
        deliver(nullptr, latest);
    };
    RequestLatestTimeStamp([this, cached, deliver, onDownloaded](const Shared<TessNetError>& error, int64_t timeStamp) {
        if (error)
            DeliverFailure(error, cached, deliver);
        else if (cached->TimeStamp < timeStamp)
            RequestLatestStaticData(onDownloaded);
        else
            deliver(nullptr, cached);
    });
}

void TessNetStaticDataCache::DeliverFailure(const Shared<TessNetError>& error, const Shared<Document>& cached,
                                            const IncomingStaticDataDelegate& deliver) const
{
    // Only a failure to reach the server is covered by the cached copy. Any other error is passed
    // on, without a document.
    if (!TessNetClient::As<TessnetNetworkAccessError>(error))
        return deliver(error, nullptr);
    Log::Info("[StaticDataCache] Could not contact Tessnet, using locally cached " + m_StaticDataDocumentName);
    deliver(nullptr, cached);
}

// Delivers an error or a Reply, never neither.
template <class Request, class Reply, class Deliver>
void TessNetStaticDataCache::Fetch(std::string_view what, Deliver deliver)
{
    // A missing sender is reported as a network error, so that GetLatestStaticData answers with
    // the cached copy as it does offline.
    if (!m_TessNetter)
        return deliver(std::make_shared<TessnetNetworkAccessError>("There is no sender."), nullptr);
    // The callback holds the view what until the reply arrives, so callers must pass text that
    // lives that long, such as a literal.
    const auto onComplete = [this, what, deliver](TessNetRequest& request) {
        const Shared<Reply> reply = request.ResponseAs<Reply>();
        // This is a plain TessNetError, so DeliverFailure passes it on and does not fall back to
        // the cached copy.
        if (!reply && !request.tessnetError)
            return deliver(std::make_shared<TessNetError>("Unexpected response from server."), nullptr);
        // A different variation is only warned about; the reply is still delivered.
        if (reply && reply->VariationName != m_KnownVariationName)
            Log::Warning(fmt::format(
                "[StaticDataCache] WARNING Incoming {} variation '{}' differs from client's shipped variation '{}'.",
                what, reply->VariationName, m_KnownVariationName));
        deliver(request.tessnetError, reply);
    };
    const auto request = std::make_shared<Request>();
    request->DocumentName = m_StaticDataDocumentName;
    m_TessNetter->Ask(request, Callback<TessNetRequest&>(this, onComplete));
}

void TessNetStaticDataCache::RequestLatestTimeStamp(IncomingTimeStampDelegate deliver)
{
    using Reply = GetStaticDataTimeStampResponse;
    Fetch<GetStaticDataTimeStampRequest, Reply>(
        "timestamp", [deliver](const Shared<TessNetError>& error, const Shared<Reply>& reply) {
            // The 0 beside an error is a filler, so receivers must look at the error first.
            deliver(error, reply ? reply->TimeStamp : 0);
        });
}

void TessNetStaticDataCache::RequestLatestStaticData(IncomingStaticDataDelegate deliver)
{
    Fetch<GetStaticDataRequest, Document>("staticdata", std::move(deliver));
}

void TessNetStaticDataCache::UpdateCache(const Document& document) const
{
    Prefs::Set(m_PrefsCacheKey, document.Serialise());
    Prefs::Save();
}

}  // namespace grumm
