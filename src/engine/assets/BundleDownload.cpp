/*
 * Runs a bundle download as a small state machine that moves on only when IsDone is polled: a
 * cache read or a web request yields bytes, which are unpacked in steps, checked against the key's
 * hash and turned into a bundle. m_Request and m_Unpacking hold the current stage, and the
 * download is over once both are empty. A cached copy that fails goes back to the request stage; a
 * fetched one that passes is written to the cache.
 */
#include "engine/assets/BundleDownload.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/Files.h"
#include "engine/net/Network.h"

namespace engine {

namespace {

std::string CacheRoot()
{
    return Host::Get<Files>().CacheFolder() + "/bundles";
}

// Escaped and with an ending, no name or hash can lead out of the cache.
std::string FolderOf(const BundleCacheKey& key)
{
    return Format("{0}/{1}.bundle", CacheRoot(), EscapeUrlPart(key.name));
}

std::string FileOf(const BundleCacheKey& key)
{
    return Format("{0}/{1}.zip", FolderOf(key), EscapeUrlPart(key.hash));
}

// The whole folder of that name goes first, which is what drops the files of other hashes. A
// failed write costs only a later download, so the bundle in hand stays usable.
void WriteCache(const BundleCacheKey& key, std::string_view bytes)
{
    Files& files = Host::Get<Files>();
    files.Remove(FolderOf(key));
    if (!files.Write(FileOf(key), bytes))
        Log::Warning(Format("Cannot keep the bundle {0} in the cache: it will be downloaded again", key.name));
}

}  // namespace

bool BundleCacheKey::IsCached() const
{
    return Host::Get<Files>().Exists(FileOf(*this));
}

bool BundleCacheKey::IsCheckable() const
{
    return hash.find_first_not_of('0') != std::string::npos;
}

bool ClearBundleCache()
{
    return Host::Get<Files>().Remove(CacheRoot());
}

BundleDownload::BundleDownload(std::string url, std::optional<BundleCacheKey> key) : m_Url(std::move(url))
{
    // Without m_Key nothing is read from or written to the cache, and MatchesKey accepts whatever
    // content arrives.
    if (!m_Url.starts_with("file://"))
        m_Key = std::move(key);
    if (m_Key && m_Key->IsCached())
        ReadCache();
    else
        Fetch();
}

void BundleDownload::Fetch()
{
    if (m_Url.starts_with("file://") || IsInternetReachable())
        m_Request.emplace(HttpRequest{.url = m_Url, .maxReplyBytes = kMaxBytes, .deadlineSeconds = kDeadlineSeconds});
    else
        m_Error = Transfer::kOffline;
}

std::shared_ptr<BundleDownload> BundleDownload::Refused(std::string url, std::string error)
{
    BundleDownload download;
    download.m_Url = std::move(url);
    download.m_Error = std::move(error);
    return std::make_shared<BundleDownload>(std::move(download));
}

bool BundleDownload::IsDone()
{
    if (Time::FrameCount() == m_Frame)
        return false;
    // In this order a reply that has just arrived begins unpacking in the same poll.
    if (m_Request && m_Request->IsDone())
        TakeReply();
    if (m_Unpacking)
        Unpack();
    return !m_Request && !m_Unpacking;
}

// Gives 1 during unpacking too, so full progress does not mean that IsDone is true.
float BundleDownload::Progress() const
{
    return m_Request ? m_Request->Progress() : 1;
}

void BundleDownload::ReadCache()
{
    m_Unpacking.emplace(Host::Get<Files>().Read(FileOf(*m_Key)).value_or(""));
    m_IsFromCache = true;
}

void BundleDownload::TakeReply()
{
    m_Error = m_Request->Error();
    if (m_Error.empty())
        m_Unpacking.emplace(m_Request->TakeBytes());
    m_Request.reset();
}

// A frame unpacks about this much, so that a theme's bundle is spread over a few frames.
void BundleDownload::Unpack()
{
    constexpr uint64_t kBytesAFrame = 256 << 10;
    if (m_Unpacking->Step(kBytesAFrame))
        return;
    std::unique_ptr<AssetSource> files = m_Unpacking->Take();
    const bool isOtherContent = files && !MatchesKey(*m_Unpacking);
    if (files && !isOtherContent)
        m_Bundle = std::make_shared<AssetBundle>(std::move(files));
    if (m_Bundle && m_Key && !m_IsFromCache)
        WriteCache(*m_Key, m_Unpacking->Bytes());
    // Emptied before FetchAgain, since a leftover unpacking would be stepped again by the next
    // poll while the new request runs.
    m_Unpacking.reset();
    if (m_Bundle)
        return;
    if (m_IsFromCache)
        return FetchAgain(isOtherContent ? "holds other content" : "is damaged");
    if (isOtherContent)
        m_Error = Format("The bundle {0} does not match its hash", m_Key->name);
}

bool BundleDownload::MatchesKey(const ZipUnpacking& unpacking) const
{
    return !m_Key || !m_Key->IsCheckable() || EqualsIgnoreCase(unpacking.Hash(), m_Key->hash);
}

void BundleDownload::FetchAgain(std::string_view why)
{
    // Cleared so that the fetched copy gets cached, and so that a second failure ends the download
    // instead of fetching in a loop.
    m_IsFromCache = false;
    Log::Warning(Format("The cached copy of the bundle {0} {1}, and is thrown away", m_Key->name, why));
    Host::Get<Files>().Remove(FolderOf(*m_Key));
    Fetch();
}

}  // namespace engine
