#pragma once

#include "TessNet/client/BasicTessNetter.h"
#include "TessNet/wire/StaticDataAPI/Core.h"
#include "engine/device/Setting.h"

namespace grumm {

// Keeps one static-data document in the device store, with a shipped copy to begin from. It stands apart from the
// sectors of CacheManager. Once it is gone, nothing more is delivered.
class TessNetStaticDataCache : public Tracked {
public:
    using Document = TessNetClient::StaticDataAPI::Core::GetStaticDataResponse;
    using IncomingStaticDataDelegate = std::function<void(const Shared<TessNetError>&, const Shared<Document>&)>;
    using IncomingTimeStampDelegate = std::function<void(const Shared<TessNetError>&, int64_t)>;

    TessNetStaticDataCache(Ref<BasicTessNetter> sender, std::string documentName, std::string knownVariationName);

    // The stored copy, in the device store, by the document's name.
    static constexpr SettingFamily<std::string> kStoredDocument{"StaticDataCache_", "", Kept::Device};

    static std::string GetPreCacheFileName(std::string_view documentName, std::string_view variationName);

    // The stored copy, or else the shipped one; empty at worst.
    Shared<Document> GetCachedStaticData() const;
    // Delivers once: the newest copy, the cached one when the server is out of reach, or the server's error.
    void GetLatestStaticData(IncomingStaticDataDelegate deliver);

    void RequestLatestTimeStamp(IncomingTimeStampDelegate deliver);
    void RequestLatestStaticData(IncomingStaticDataDelegate deliver);
    void UpdateCache(const Document& document) const;

private:
    template <class Request, class Reply, class Deliver>
    void Fetch(std::string_view what, Deliver deliver);
    void DeliverFailure(const Shared<TessNetError>& error, const Shared<Document>& cached,
                        const IncomingStaticDataDelegate& deliver) const;
    std::string LoadShippedText() const;

    Ref<BasicTessNetter> m_TessNetter;
    std::string m_StaticDataDocumentName;
    NamedSetting<std::string> m_PrefsCacheKey;
    std::string m_KnownVariationName;
};

}  // namespace grumm
