#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ZipArchive.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Under what a downloaded bundle is kept on the device. The hash is a version, and the content hash of the bundle's
// files: a bundle that does not match it is no such bundle. The server's address is no part of the key, so what was
// downloaded once can be played offline.
struct BundleCacheKey {
    bool IsCached() const;
    // False for an all-zero hash, which names no content.
    bool IsCheckable() const;

    std::string name;
    std::string hash;
};

// Removes every downloaded bundle from the device. False when some are left.
bool ClearBundleCache();

// Gets a bundle from the cache, or else from its address. It is polled, never done in the frame in which it began, and
// always ends. Only a whole, sound archive that matches its key's hash enters the cache, where it replaces its other
// versions; a cached copy that does not is thrown away and fetched again. Destroying the download cancels it.
class BundleDownload {
public:
    // Five times the largest bundle, which no download on a slow line needs two minutes for.
    static constexpr size_t kMaxBytes = 8 << 20;
    static constexpr double kDeadlineSeconds = 120;

    // Without a key, and for a packaged file, the cache is left alone.
    BundleDownload(std::string url, std::optional<BundleCacheKey> key);
    // One that fetches nothing and ends with that error.
    static std::shared_ptr<BundleDownload> Refused(std::string url, std::string error);

    const std::string& Url() const { return m_Url; }
    bool IsDone();
    float Progress() const;

    // Once it is done there is an error, or a bundle, or neither: what arrived was no bundle.
    const std::string& Error() const { return m_Error; }
    const std::shared_ptr<AssetBundle>& Bundle() const { return m_Bundle; }

private:
    BundleDownload() = default;

    void Fetch();
    void ReadCache();
    void TakeReply();
    void Unpack();
    bool MatchesKey(const ZipUnpacking& unpacking) const;
    void FetchAgain(std::string_view why);

    std::string m_Url;
    std::optional<BundleCacheKey> m_Key;
    int m_Frame = Time::FrameCount();
    std::optional<WebRequest> m_Request;
    std::optional<ZipUnpacking> m_Unpacking;
    bool m_IsFromCache = false;
    std::string m_Error;
    std::shared_ptr<AssetBundle> m_Bundle;
};

}  // namespace engine
