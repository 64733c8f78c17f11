#include "engine/assets/BundleDownload.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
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

bool ClearBundleCache()
{
    return Host::Get<Files>().Remove(CacheRoot());
}

BundleDownload::BundleDownload(std::string url, std::optional<BundleCacheKey> key) : m_Url(std::move(url))
{
    const bool isPackaged = m_Url.starts_with("file://");
    if (!isPackaged)
        m_Key = std::move(key);
    if (m_Key && m_Key->IsCached())
        ReadCache();
    if (m_Bundle)
        return;
    if (isPackaged || IsInternetReachable())
        m_Request = WebRequest::Get(m_Url);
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
    if (m_Request && m_Request->IsDone())
        TakeReply();
    return !m_Request;
}

float BundleDownload::Progress() const
{
    return m_Request ? m_Request->Progress() : 1;
}

void BundleDownload::ReadCache()
{
    Files& files = Host::Get<Files>();
    m_Bundle = AssetBundle::Open(files.Read(FileOf(*m_Key)).value_or(""));
    if (m_Bundle)
        return;
    Log::Warning(Format("The cached copy of the bundle {0} is damaged, and is thrown away", m_Key->name));
    files.Remove(FolderOf(*m_Key));
}

void BundleDownload::TakeReply()
{
    m_Error = m_Request->Error();
    if (m_Error.empty())
        m_Bundle = AssetBundle::Open(m_Request->Bytes());
    if (m_Bundle && m_Key)
        WriteCache(*m_Key, m_Request->Bytes());
    m_Request.reset();
}

}  // namespace engine
