#pragma once

#include "bundles/manager/LoadOperations.h"

#include <deque>

namespace engine {
class BundleDownload;
}

namespace grumm {

class AssetBundleManager;

// Works through requests for bundles, one at a time and in order. Queues that want one bundle share its download.
class DownloadQueue {
public:
    static constexpr std::string_view voidBundleName = "__VOID";

    // Without a name it is a barrier; without an operation it only brings the bundle into memory.
    struct UrlAndOperation {
        std::string assetBundleName;
        std::string url;
        bool isDependancy = false;
        std::shared_ptr<AssetBundleLoadOperation> operation;
    };

    explicit DownloadQueue(AssetBundleManager& manager) : m_Manager(manager) {}

    bool IsBusy() const { return m_Step.operation || m_ActiveDownload || !m_DownloadQueueURLs.empty(); }
    // The bundle of the present step: "__VOID" for a barrier, and empty when there is no step.
    const std::string& ActiveBundleName() const { return m_ActiveBundleName; }
    const std::shared_ptr<BundleDownload>& ActiveDownload() const { return m_ActiveDownload; }
    const std::deque<UrlAndOperation>& DownloadQueueURLs() const { return m_DownloadQueueURLs; }

    // An idle queue begins at once.
    void AddToQueue(UrlAndOperation request);
    // Fetches a bundle past the cache. A busy queue drops the request with an error line.
    void AddManifestToQueue(UrlAndOperation request);
    void Update();

    // Forgets the download, if it is this queue's.
    void DownloaderDisposed(const BundleDownload* download);
    // No dropped operation is completed.
    void CancelAll();
    void CancelStep();
    void ClearWaiting() { m_DownloadQueueURLs.clear(); }
    void RemoveWaiting(std::string_view url);
    // Gives up a waiting request for that dependency, and says whether there was one.
    bool YieldDependency(std::string_view bundleName);

private:
    void StartDownload(UrlAndOperation request);
    void Fetch(const std::string& bundleName, const std::string& url);
    void FetchWhatIsMissing();
    void FinishDownload();
    void CompleteStep();
    void GetNextFromQueue();

    AssetBundleManager& m_Manager;
    UrlAndOperation m_Step;
    std::string m_ActiveBundleName;
    std::shared_ptr<BundleDownload> m_ActiveDownload;
    std::deque<UrlAndOperation> m_DownloadQueueURLs;
};

}  // namespace grumm
