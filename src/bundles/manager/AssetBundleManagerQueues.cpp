/*
 * Places requests on the download queues and looks up, cancels or empties what they hold.
 * AddAssetBundleOperationToQueue picks a queue, has the dependencies queued first, and then hands
 * over the bundle's own request with its address. LoadDependencies calls back into it for the
 * dependencies, so the two recurse until a bundle has none left to add. The lists kept in
 * m_Dependencies on the way later decide whether a bundle counts as loaded.
 */
#include "bundles/manager/AssetBundleDatabase.h"
#include "bundles/manager/AssetBundleManager.h"
#include "engine/assets/BundleDownload.h"
#include "engine/core/Find.h"
#include "engine/core/Strings.h"

namespace grumm {

void AssetBundleManager::AddAssetBundleOperationToQueue(OperationPtr operation, const std::string& bundleName,
                                                        bool isLoadingAssetBundleManifest, bool isDependancy, int queue,
                                                        bool skipDependencies)
{
    // The index is settled before the dependencies are queued, so the bundle takes the first turn.
    // With three queues, m_LastQueueIndex at 0 and two dependencies that need nothing themselves,
    // the bundle goes to queue 1 and they go to 2 and 0, unless DownloadDependenciesOnSameQueue
    // keeps them all on 1.
    queue = ChooseQueue(queue);
    // On a shared queue this order gets the dependencies fetched before the bundle that needs
    // them.
    if (!skipDependencies)
        LoadDependencies(bundleName, queue);

    DownloadQueue::UrlAndOperation request{bundleName, {}, isDependancy, std::move(operation)};
    if (isLoadingAssetBundleManifest) {
        const bool isPackaged = ManifestLoadStep == ManifestLoadSteps::StreamingAssets;
        request.url = isPackaged ? GetSourceAssetBundleDirectory(bundleName) : m_RemoteServerURL + bundleName;
        m_DownloadQueues[queue].AddManifestToQueue(std::move(request));
    } else {
        // An empty name has no address, and DownloadQueue runs its operation without a transfer.
        request.url = bundleName.empty() ? "" : GetBundleUrl(bundleName);
        m_DownloadQueues[queue].AddToQueue(std::move(request));
    }
}

int AssetBundleManager::ChooseQueue(int queue)
{
    const auto refuse = [&](LogType type, const std::string& reason) {
        Log(type, reason);
        throw std::out_of_range(reason);
    };
    const int count = static_cast<int>(m_DownloadQueues.size());
    if (queue == kNextQueue) {
        if (count == 0)
            refuse(LogType::Warning, "m_DownloadQueues is zero length");
        // The index wraps, so with three queues 2 is followed by 0. The check above also keeps the
        // modulo from dividing by zero.
        return m_LastQueueIndex = (m_LastQueueIndex + 1) % count;
    }
    if (queue < 0 || queue >= count)
        refuse(LogType::Error, Format("Invalid queue index {0} Queue size is {1}", queue, count));
    return queue;
}

// Records what the bundle needs and queues each dependency as a request without an operation.
// Without a manifest nothing is recorded, and the caller still queues the bundle itself.
void AssetBundleManager::LoadDependencies(const std::string& bundleName, int queue)
{
    if (!HasManifestOrReport(bundleName))
        return;
    std::vector<std::string> dependencies;
    for (std::string& listed : m_AssetBundleManifest->GetAllDependencies(bundleName)) {
        if (!listed.empty())
            dependencies.push_back(listed = RemapVariantName(listed));
    }
    if (dependencies.empty())
        return;
    // An earlier list is kept, as emplace does not overwrite. The dependencies are queued again
    // all the same, because a repeated request for one that is in memory raises its
    // m_ReferencedCount.
    if (!m_Dependencies.emplace(bundleName, dependencies).second)
        Log(LogType::Warning, "Already requested dependencies for " + bundleName);

    // The walk holds the bundles whose dependencies are being queued right now. If A needs B and B
    // needs A, the walk is A, B when A turns up again, and A is skipped. Without this the
    // recursion would not end.
    m_DependencyWalk.push_back(bundleName);
    for (const std::string& dependency : dependencies) {
        if (std::ranges::count(m_DependencyWalk, dependency) > 0)
            continue;
        m_DownloadingErrors.erase(dependency);
        AddAssetBundleOperationToQueue(nullptr, dependency, false, true,
                                       DownloadDependenciesOnSameQueue ? queue : kNextQueue, false);
    }
    m_DependencyWalk.pop_back();
}

int AssetBundleManager::GetNumDependencies(std::string_view bundleName)
{
    // The -1 tells an unknown count from a bundle that has no dependencies, which gives 0.
    if (!HasManifestOrReport(bundleName))
        return -1;
    return static_cast<int>(m_AssetBundleManifest->GetAllDependencies(bundleName).size());
}

bool AssetBundleManager::HasManifestOrReport(std::string_view bundleName) const
{
    if (!m_AssetBundleManifest)
        Log(LogType::Error,
            Format("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize() Loading: {0}",
                   bundleName));
    return m_AssetBundleManifest != nullptr;
}

bool AssetBundleManager::IsLocal(std::string_view bundleName) const
{
    const AssetBundleInfo* info = AssetBundleInterface::GetAssetBundleInfoFromName(bundleName);
    return info && info->IsLocal;
}

std::string AssetBundleManager::GetBundleUrl(std::string_view bundleName) const
{
    return IsLocal(bundleName) ? GetSourceAssetBundleDirectory(bundleName)
                               : m_RemoteServerURL + std::string(bundleName);
}

BundleCacheKey AssetBundleManager::CacheKeyOf(std::string_view bundleName) const
{
    // The hash is part of the key, so a bundle whose hash changes in the manifest no longer
    // matches its old cache entry.
    return {std::string(bundleName),
            m_AssetBundleManifest ? m_AssetBundleManifest->GetAssetBundleHash(bundleName) : ""};
}

const DownloadQueue* AssetBundleManager::AlreadyDownloading(std::string_view bundleName) const
{
    // Only a transfer under way counts, because DownloadQueue::Fetch takes over the ActiveDownload
    // of the queue found here.
    return FindIfOrNull(m_DownloadQueues, [&](const DownloadQueue& queue) {
        return queue.ActiveDownload() && queue.ActiveBundleName() == bundleName;
    });
}

const DownloadQueue* AssetBundleManager::AlreadyDownloadingOrInQueue(std::string_view bundleName) const
{
    const auto isForBundle = [&](const auto& request) { return EqualsIgnoreCase(request.assetBundleName, bundleName); };
    const auto holdsBundle = [&](const DownloadQueue& queue) {
        return queue.ActiveBundleName() == bundleName || std::ranges::any_of(queue.DownloadQueueURLs(), isForBundle);
    };
    // An idle queue has an empty active name, so an empty bundleName would otherwise match it.
    return bundleName.empty() ? nullptr : FindIfOrNull(m_DownloadQueues, holdsBundle);
}

void AssetBundleManager::DisposeDownloader(const DownloadQueue& queue)
{
    // The pointer is taken before the loop, because the loop clears it in the given queue too. It
    // is only compared, to find the queues that share this download.
    const BundleDownload* download = queue.ActiveDownload().get();
    for (DownloadQueue& sharer : m_DownloadQueues)
        sharer.DownloaderDisposed(download);
}

void AssetBundleManager::CancelAllInQueue(int queue)
{
    if (IsQueueOrReport(queue))
        m_DownloadQueues[queue].CancelAll();
}

void AssetBundleManager::CancelAllDownloads()
{
    std::ranges::for_each(m_DownloadQueues, &DownloadQueue::CancelAll);
}

void AssetBundleManager::CancelAssetDownload(std::string_view bundleName)
{
    // Waiting requests are matched by address, the active step by its lower-cased name.
    const std::string url = GetBundleUrl(bundleName);
    for (DownloadQueue& queue : m_DownloadQueues) {
        if (queue.ActiveBundleName() == ToLower(bundleName))
            return queue.CancelStep();
        queue.RemoveWaiting(url);
    }
}

void AssetBundleManager::EmptyDownloadQueue(int queue)
{
    // Only waiting requests are dropped, and the active step runs on.
    if (IsQueueOrReport(queue))
        m_DownloadQueues[queue].ClearWaiting();
}

void AssetBundleManager::EmptyAllDownloadQueues()
{
    std::ranges::for_each(m_DownloadQueues, &DownloadQueue::ClearWaiting);
}

bool AssetBundleManager::IsQueueOrReport(int queue) const
{
    const bool isQueue = queue >= 0 && queue < std::ssize(m_DownloadQueues);
    if (!isQueue)
        Log(LogType::Error, "Invalid queue id");
    return isQueue;
}

}  // namespace grumm
