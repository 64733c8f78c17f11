/*
 * Answers what is loaded, failed or under way, and releases bundles again. A bundle counts as
 * loaded only when it and its recorded dependencies are in m_LoadedAssetBundles and no relevant
 * error stands in m_DownloadingErrors. Unloading uses the same test, so its steps depend on their
 * order. Overall progress is measured from StartLoadingWatcher on, with DownloadQueueUpdated
 * adding the downloads that start later.
 */
#include "bundles/manager/AssetBundleDatabase.h"
#include "bundles/manager/AssetBundleManager.h"
#include "engine/assets/BundleDownload.h"
#include "engine/core/Strings.h"

namespace grumm {

std::shared_ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(std::string_view bundleName,
                                                                            std::string* error) const
{
    const std::string failure = GetDownloadError(bundleName);
    // The caller's string is overwritten on success too, so an old message does not linger.
    if (error)
        *error = failure;
    const auto found = m_LoadedAssetBundles.find(bundleName);
    const bool isWhole = found != m_LoadedAssetBundles.end() && FindMissingBundle(bundleName).empty();
    return isWhole && failure.empty() ? found->second : nullptr;
}

std::string AssetBundleManager::GetDownloadError(std::string_view bundleName) const
{
    // The bundle's own error counts even if it is in memory. A dependency's error counts only
    // while that dependency is absent, so a later successful fetch cancels it.
    if (const auto own = m_DownloadingErrors.find(bundleName); own != m_DownloadingErrors.end())
        return own->second;
    for (const std::string& dependency : DependenciesOf(bundleName)) {
        const auto found = m_DownloadingErrors.find(dependency);
        if (found != m_DownloadingErrors.end() && !FindInMemory(dependency))
            return found->second;
    }
    return {};
}

// The span points into m_Dependencies and dies with its entry. It is empty both for a bundle
// without dependencies and for one never requested.
std::span<const std::string> AssetBundleManager::DependenciesOf(std::string_view bundleName) const
{
    const auto found = m_Dependencies.find(bundleName);
    return found == m_Dependencies.end() ? std::span<const std::string>() : found->second;
}

LoadedAssetBundle* AssetBundleManager::FindInMemory(std::string_view bundleName) const
{
    const auto found = m_LoadedAssetBundles.find(bundleName);
    return found == m_LoadedAssetBundles.end() ? nullptr : found->second.get();
}

// Names the first absentee, the bundle itself before its dependencies, or gives an empty string
// when nothing is missing. If A needs B and C, and A and B are in memory, the answer is C.
std::string AssetBundleManager::FindMissingBundle(std::string_view bundleName) const
{
    if (!FindInMemory(bundleName))
        return std::string(bundleName);
    for (const std::string& dependency : DependenciesOf(bundleName)) {
        if (!FindInMemory(dependency))
            return dependency;
    }
    return {};
}

void AssetBundleManager::AddLoadedBundle(const std::string& bundleName, std::shared_ptr<AssetBundle> bundle)
{
    const AssetBundleInfo* info = AssetDatabase ? AssetDatabase->FindBundleInfoFullName(bundleName) : nullptr;
    // A bundle that is already present keeps its entry and its count, as emplace does not replace
    // it.
    m_LoadedAssetBundles.emplace(bundleName, std::make_shared<LoadedAssetBundle>(std::move(bundle), info));
}

AssetBundleManager::LoadedState AssetBundleManager::GetLoadedState(std::string_view bundleName) const
{
    const std::string name = ToLower(bundleName);
    // Cache keys take their hash from the manifest, so without one the answer is NotLoaded, even
    // for a bundle in memory.
    if (!m_AssetBundleManifest)
        return LoadedState::NotLoaded;
    if (FindInMemory(name))
        return LoadedState::InMemory;
    return IsLocal(name) || CacheKeyOf(name).IsCached() ? LoadedState::Cached : LoadedState::NotLoaded;
}

float AssetBundleManager::GetLoadingProgress(std::string_view bundleName) const
{
    if (GetLoadedState(bundleName) != LoadedState::NotLoaded)
        return 1;
    const DownloadQueue* queue = AlreadyDownloadingOrInQueue(bundleName);
    // A bundle that is still waiting gives 0. One that is active without a download gives 1, as
    // its transfer has ended and only its step is left to complete.
    if (!queue || !EqualsIgnoreCase(queue->ActiveBundleName(), bundleName))
        return 0;
    return queue->ActiveDownload() ? queue->ActiveDownload()->Progress() : 1;
}

void AssetBundleManager::StartLoadingWatcher()
{
    m_LoadingProgress = 0;
    m_PeakFileCount = 0;
    m_Watches.clear();
    for (const DownloadQueue& queue : m_DownloadQueues) {
        if (queue.ActiveDownload())
            m_Watches.push_back(queue.ActiveDownload());
    }
}

void AssetBundleManager::DownloadQueueUpdated(const DownloadQueue& queue)
{
    // A step without a bundle adds an empty watch, which counts as expired and therefore as a
    // finished file.
    if (queue.ActiveDownload() || queue.ActiveBundleName() == DownloadQueue::voidBundleName)
        m_Watches.push_back(queue.ActiveDownload());
}

float AssetBundleManager::GetLoadingProgress()
{
    size_t count = m_Watches.size();
    for (const DownloadQueue& queue : m_DownloadQueues)
        count += queue.ActiveDownload() ? queue.DownloadQueueURLs().size() : 0;
    // The divisor never shrinks and the result never falls. With one watch expired, one at 0.5 and
    // one request waiting, the count is 3 and the progress is 1.5 / 3 = 0.5. If the waiting
    // request is then cancelled, the divisor stays 3.
    m_PeakFileCount = std::max(m_PeakFileCount, count);

    float sum = 0;
    for (const std::weak_ptr<BundleDownload>& watch : m_Watches)
        sum += watch.expired() ? 1 : watch.lock()->Progress();
    if (m_PeakFileCount > 0)
        m_LoadingProgress = std::max(m_LoadingProgress, sum / static_cast<float>(m_PeakFileCount));
    return m_LoadingProgress;
}

void AssetBundleManager::UnloadAssetBundle(std::string_view bundleName)
{
    if (SimulateAssetBundleInEditor())
        return;
    // The bundle goes before its dependencies. The other way round it would no longer count as
    // whole, GetLoadedAssetBundle would give null, and its own reference would never be released.
    UnloadAssetBundleInternal(bundleName);
    UnloadDependencies(bundleName);
}

// The archive is freed by the last load that is still reading it.
void AssetBundleManager::UnloadAssetBundleInternal(std::string_view bundleName)
{
    // The local pointer keeps the record alive through the erase below. A count of 2 drops to 1
    // here and the bundle stays.
    const std::shared_ptr<LoadedAssetBundle> bundle = GetLoadedAssetBundle(bundleName);
    if (!bundle || --bundle->m_ReferencedCount > 0)
        return;
    bundle->m_AssetBundle = nullptr;
    m_LoadedAssetBundles.erase(std::string(bundleName));
    Log(LogType::Info, Format("{0} has been unloaded successfully", bundleName));
}

void AssetBundleManager::UnloadDependencies(std::string_view bundleName)
{
    for (const std::string& dependency : DependenciesOf(bundleName))
        UnloadAssetBundleInternal(dependency);
    // The entry is erased after the loop, which reads its list through a span.
    m_Dependencies.erase(std::string(bundleName));
}

}  // namespace grumm
