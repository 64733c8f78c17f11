/*
 * Works through one queue of requests, one step at a time. StartDownload makes a request the
 * active step, and Update then drives it: it stores a finished download with the manager, lets the
 * operation look for its bundle, fetches what is still missing, and at last completes the step and
 * starts the next. Queues that want the same bundle share one BundleDownload. Operations and their
 * callbacks may cancel the step they belong to, so the code checks after such calls that m_Step is
 * still the same.
 */
#include "bundles/manager/DownloadQueue.h"

#include "bundles/manager/AssetBundleManager.h"
#include "engine/assets/BundleDownload.h"
#include "engine/core/Strings.h"

namespace grumm {

namespace {

// Names come from the server and from saves, and are joined to an address.
bool IsSafeName(std::string_view name)
{
    // The parameter is unsigned because iscntrl is undefined for negative values. Only a whole
    // part equal to two dots is refused: "ui/../x" fails, while "ui/a..b" passes.
    const auto isForbidden = [](unsigned char c) { return std::iscntrl(c) || Contains("\\?#%", char(c)); };
    return !name.starts_with('/') && std::ranges::none_of(name, isForbidden) &&
           std::ranges::count(Split(name, '/'), "..") == 0;
}

}  // namespace

void DownloadQueue::AddToQueue(UrlAndOperation request)
{
    if (IsBusy())
        m_DownloadQueueURLs.push_back(std::move(request));
    else
        StartDownload(std::move(request));
}

void DownloadQueue::AddManifestToQueue(UrlAndOperation request)
{
    // A manifest never waits in line. If the queue is busy the request is dropped, with the error
    // as the only sign.
    if (IsBusy()) {
        m_Manager.Log(AssetBundleManager::LogType::Error,
                      "Trying to load asset bundle manifest but no queues available "
                      "to handle it. This should be the first file downloaded.");
        return;
    }
    m_Step = std::move(request);
    m_ActiveBundleName = m_Step.assetBundleName;
    // The manifest is fetched without a cache key, unlike the bundles in Fetch.
    m_ActiveDownload = std::make_shared<BundleDownload>(m_Step.url, std::nullopt);
}

void DownloadQueue::Update()
{
    if (m_ActiveBundleName.empty())
        return;
    // A finished download is stored first, so the operation finds the bundle in this same update.
    if (m_ActiveDownload && m_ActiveDownload->IsDone())
        FinishDownload();

    // The copy keeps the operation alive while it runs, and shows afterwards whether it cancelled
    // its own step. In that case m_Step belongs to another request and must be left alone.
    const std::shared_ptr<AssetBundleLoadOperation> operation = m_Step.operation;
    const bool awaitsBundle = operation && operation->Update();
    if (m_ActiveDownload || operation != m_Step.operation)
        return;
    // A dependency has no operation, so its step completes as soon as no download is left.
    if (awaitsBundle)
        FetchWhatIsMissing();
    else if (!operation || operation->IsDone())
        CompleteStep();
}

void DownloadQueue::DownloaderDisposed(const BundleDownload* download)
{
    if (m_ActiveDownload.get() == download)
        m_ActiveDownload = nullptr;
}

void DownloadQueue::CancelAll()
{
    // Waiting requests go first, because CancelStep would otherwise start the next of them.
    ClearWaiting();
    CancelStep();
}

void DownloadQueue::CancelStep()
{
    // This drops only the queue's own share, and another queue with the same download carries on.
    m_ActiveDownload = nullptr;
    GetNextFromQueue();
}

void DownloadQueue::RemoveWaiting(std::string_view url)
{
    std::erase_if(m_DownloadQueueURLs, [&](const UrlAndOperation& request) { return request.url == url; });
}

// Removes one waiting request for a dependency, because the calling queue fetches that bundle
// itself. If it stayed, it would later find the bundle in memory and raise m_ReferencedCount once
// more.
bool DownloadQueue::YieldDependency(std::string_view bundleName)
{
    const auto found = std::ranges::find_if(m_DownloadQueueURLs, [&](const UrlAndOperation& request) {
        return request.isDependancy && !request.operation && request.assetBundleName == bundleName;
    });
    if (found == m_DownloadQueueURLs.end())
        return false;
    m_DownloadQueueURLs.erase(found);
    return true;
}

void DownloadQueue::StartDownload(UrlAndOperation request)
{
    m_Step = std::move(request);
    const std::string& name = m_Step.assetBundleName;
    // An empty active name means idle to Update, so a step without a bundle gets voidBundleName to
    // have its operation run.
    m_ActiveBundleName = name.empty() ? voidBundleName : name;
    if (name.empty())
        return;
    // A bundle in memory needs no transfer, and the next Update goes straight to the operation.
    // Only a dependency request adds a reference here.
    if (LoadedAssetBundle* loaded = m_Manager.FindInMemory(name))
        loaded->m_ReferencedCount += m_Step.isDependancy ? 1 : 0;
    else
        Fetch(name, m_Step.url);
}

void DownloadQueue::Fetch(const std::string& bundleName, const std::string& url)
{
    if (m_Manager.SimulateAssetBundleInEditor())
        return;
    const DownloadQueue* other = m_Manager.AlreadyDownloading(bundleName);
    // This can differ from the name in m_Step when a missing dependency is fetched, and
    // FinishDownload files the result under it.
    m_ActiveBundleName = bundleName;
    if (other) {
        m_ActiveDownload = other->m_ActiveDownload;
    } else if (IsSafeName(bundleName)) {
        m_Manager.Log(AssetBundleManager::LogType::Info, "Starting download of asset bundle " + bundleName);
        m_ActiveDownload = std::make_shared<BundleDownload>(url, m_Manager.CacheKeyOf(bundleName));
    } else {
        // A refused name still yields a download object, so Update handles it like the others.
        m_ActiveDownload = BundleDownload::Refused(url, "The name is not allowed");
    }
}

// What the operation awaits may have been unloaded or cancelled meanwhile, or be queued behind it. So that it cannot
// wait for ever, its own queue fetches that.
void DownloadQueue::FetchWhatIsMissing()
{
    const std::string missing = m_Manager.FindMissingBundle(m_Step.assetBundleName);
    if (missing.empty())
        return;
    // The first queue that gives up such a request ends the search. If the bundle is already being
    // transferred, no request is removed and Fetch joins that download.
    if (missing != m_Step.assetBundleName && !m_Manager.AlreadyDownloading(missing))
        std::ranges::any_of(m_Manager.m_DownloadQueues, [&](auto& queue) { return queue.YieldDependency(missing); });
    Fetch(missing, m_Manager.GetBundleUrl(missing));
}

void DownloadQueue::FinishDownload()
{
    // The local pointer keeps the download alive, as DisposeDownloader clears it in this queue and
    // in those sharing it. They then find the bundle in memory without storing it a second time.
    const std::shared_ptr<BundleDownload> download = m_ActiveDownload;
    const std::string& name = m_ActiveBundleName;
    m_Manager.DisposeDownloader(*this);
    if (download->Bundle()) {
        // A transfer can end with a bundle, with neither bundle nor error when the data is no
        // bundle, or with an error. The last two are recorded for GetDownloadError, and a new
        // request for the name clears them.
        m_Manager.AddLoadedBundle(name, download->Bundle());
    } else if (download->Error().empty()) {
        m_Manager.m_DownloadingErrors[name] = Format("{0} is not a valid asset bundle.", name);
    } else {
        const std::string& error = m_Manager.m_DownloadingErrors[name] =
            Format("Failed downloading bundle {0} from {1}: {2}", name, download->Url(), download->Error());
        Log::Error("Download Error: " + error);
    }
}

void DownloadQueue::CompleteStep()
{
    const std::shared_ptr<AssetBundleLoadOperation> operation = m_Step.operation;
    if (operation)
        operation->OnComplete();
    // A callback that cancels the step has moved the queue on.
    if (operation == m_Step.operation)
        GetNextFromQueue();
}

void DownloadQueue::GetNextFromQueue()
{
    m_Step = {};
    m_ActiveBundleName.clear();
    if (!m_DownloadQueueURLs.empty()) {
        // The request leaves the list before it starts, so it is not counted as both waiting and
        // active.
        UrlAndOperation next = std::move(m_DownloadQueueURLs.front());
        m_DownloadQueueURLs.pop_front();
        StartDownload(std::move(next));
    }
    // The manager is told last, so that its progress watch sees the download that has just
    // started.
    m_Manager.DownloadQueueUpdated(*this);
}

}  // namespace grumm
