#pragma once

#include "base/SingletonComponent.h"
#include "bundles/manager/DownloadQueue.h"
#include "bundles/manager/QuillManifest.h"
#include "engine/device/DeviceInfo.h"

namespace engine {
struct BundleCacheKey;
class WebRequest;
}  // namespace engine

namespace grumm {

class AssetBundleDatabase;

namespace Utility {

inline constexpr std::string_view AssetBundlesOutputPath = "AssetBundles";

// The server's folder for a platform. Linux has none.
std::string_view GetPlatformForAssetBundles(Platform platform);

}  // namespace Utility

// Downloads, caches, loads and unloads asset bundles, on a few queues that run side by side. Bundle names are in lower
// case. Every request ends, with its bundle or with an error, unless its queue is cancelled.
class AssetBundleManager : public SingletonComponent<AssetBundleManager> {
    TYPE(AssetBundleManager, SingletonComponent<AssetBundleManager>);

public:
    ENUM(ServerType, NoServer, LocalServer, LiveServer, OTAServer);
    ENUM(LogMode, All, JustErrors);
    ENUM(LogType, Info, Warning, Error);
    // Cached is on the device: downloaded in the manifest's version, or shipped with the game.
    ENUM(LoadedState, NotLoaded, Cached, InMemory);
    ENUM(ManifestLoadSteps, Server, LocalCache, StreamingAssets);

    // In place of a queue's index: the next one in turn.
    static constexpr int kNextQueue = -1;
    static constexpr std::string_view kSimulateAssetBundles = "SimulateAssetBundles";

    using OperationPtr = std::shared_ptr<AssetBundleLoadOperation>;
    using BundleOperationPtr = std::shared_ptr<LoadAssetBundleOperation>;
    using AssetOperationPtr = std::shared_ptr<AssetBundleLoadAssetOperation>;
    using AssetsOperationPtr = std::shared_ptr<AssetBundleLoadAssetsOperation>;

    // What makes and queues the operations. Those still empty at the manager's first frame get the standard ones.
    struct Factories {
        using Name = const std::string&;

        std::function<Ref<Object>(Name bundle, Name asset, AssetType)> AssetLoadSyncFunc;
        std::function<BundleOperationPtr(Name bundle, int queue, AssetBundleLoaded)> LoadAssetBundleOperation;
        std::function<AssetOperationPtr(Name bundle, Name asset, AssetType, int queue, AssetBundleLoaded)>
            AssetLoadOperation;
        std::function<AssetsOperationPtr(Name bundle, AssetType, int queue, AssetBundleLoaded)> AllAssetsLoadOperation;
        std::function<OperationPtr(Name bundle, Name level, bool isAdditive)> LevelLoadOperation;
    };
    static Factories& OperationFactories();

    // Chooses the server and fetches the manifest: the server's, or failing that the packaged one. It must come after
    // the manager's first frame.
    void Initialize(ServerType serverType, bool useOfflineManifest);
    void Initialize(bool useOfflineManifest);
    Routine LoadAssetBundleManifest();
    // Null until the manifest has arrived. Setting it runs the requests that were waiting for it.
    QuillManifest* AssetBundleManifestObject() const { return m_AssetBundleManifest.get(); }
    void SetAssetBundleManifestObject(std::unique_ptr<QuillManifest> manifest);

    // Before the manifest has arrived these give null, and the request is made when it does. They throw for a queue
    // that is not there.
    BundleOperationPtr LoadAssetBundle(std::string bundleName, int queue = kNextQueue,
                                       AssetBundleLoaded onComplete = {});
    AssetOperationPtr LoadAssetAsync(std::string bundleName, std::string assetName, AssetType type,
                                     int queue = kNextQueue, AssetBundleLoaded onComplete = {});
    AssetsOperationPtr LoadAllAssetsAsync(std::string bundleName, AssetType type, int queue = kNextQueue,
                                          AssetBundleLoaded onComplete = {});
    OperationPtr LoadLevelAsync(std::string bundleName, std::string levelName, bool isAdditive);
    // Calls back when all that is on the queue now has completed.
    AssetOperationPtr AddBarrier(int queue, AssetBundleLoaded onComplete)
    {
        return LoadAssetAsync({}, {}, {}, queue, std::move(onComplete));
    }
    // From a bundle that is in memory with its dependencies; otherwise it logs an error.
    Ref<Object> LoadAssetSync(const std::string& bundleName, const std::string& assetName, AssetType type);

    // Null unless the bundle and its dependencies are in memory and no download of them failed; `error` tells of that.
    std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle(std::string_view bundleName,
                                                            std::string* error = nullptr) const;
    // Why the bundle or a dependency of it could not be had, until it is asked for again. Empty without an error.
    std::string GetDownloadError(std::string_view bundleName) const;
    LoadedState GetLoadedState(std::string_view bundleName) const;
    float GetLoadingProgress(std::string_view bundleName) const;
    // -1 without a manifest.
    int GetNumDependencies(std::string_view bundleName);
    // These give null when no queue does.
    const DownloadQueue* AlreadyDownloading(std::string_view bundleName) const;
    const DownloadQueue* AlreadyDownloadingOrInQueue(std::string_view bundleName) const;

    // The progress of all downloads since the watcher was started. It never falls.
    void StartLoadingWatcher();
    float GetLoadingProgress();

    // Takes one reference from the bundle and from each of its dependencies. Only being needed by another bundle adds
    // a reference, so unload once however often it was asked for. Its loaded assets stay.
    void UnloadAssetBundle(std::string_view bundleName);

    // Dropped operations never complete. A download goes on while another queue shares it.
    void CancelAllInQueue(int queue);
    void CancelAllDownloads();
    void CancelAssetDownload(std::string_view bundleName);
    // These leave the step that is under way.
    void EmptyDownloadQueue(int queue);
    void EmptyAllDownloadQueues();

    // For factories. The dependencies are queued first.
    void AddAssetBundleOperationToQueue(OperationPtr operation, const std::string& bundleName,
                                        bool isLoadingAssetBundleManifest, bool isDependancy, int queue,
                                        bool skipDependencies);
    // The variant to load for a name, by the order of ActiveVariants.
    std::string RemapVariantName(std::string_view bundleName) const;
    // The manifest's names that carry a variant; none without a manifest.
    std::span<const std::string> GetAllAssetBundlesWithVariantCached() const;
    const std::vector<std::string>& ActiveVariants() const { return m_ActiveVariants; }
    void SetActiveVariants(std::vector<std::string> variants) { m_ActiveVariants = std::move(variants); }

    // A server's folder of bundles, with a closing "/". Only the live server's has the version in it.
    std::string GetSourceAssetBundleURL(std::string_view absolutePath, bool isLocal) const;
    // The addresses of the packaged bundles' folder, and of a file in it.
    static std::string GetStreamingAssetsPath();
    static std::string GetSourceAssetBundleDirectory(std::string_view relativePath);
    void SetDevelopmentAssetBundleServer();

    bool SimulateAssetBundleInEditor() const;
    void SetSimulateAssetBundleInEditor(bool simulate) { m_SimulateAssetBundleInEditor = simulate; }

    void Log(LogType type, std::string_view text, const Object* context = nullptr) const;
    LogMode GetLogMode() const { return m_LogMode; }
    void SetLogMode(LogMode mode) { m_LogMode = mode; }
    std::shared_ptr<LogHandler> logHandler;  // null for the engine's

    std::string CDNServerBaseUrl;  // when empty, the server that the game was started with
    std::string OTAServerBaseUrl;
    int AssetBundleVersion = 1;
    int DownloadQueueCount = 5;
    bool DownloadDependenciesOnSameQueue = false;
    Ref<AssetBundleDatabase> AssetDatabase;
    ManifestLoadSteps ManifestLoadStep = ManifestLoadSteps::Server;

private:
    friend class DownloadQueue;

    template <class Value>
    using ByName = std::map<std::string, Value, std::less<>>;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void ChooseServer();
    bool TakeManifest(const WebRequest& reply);
    bool HasManifestOrReport(std::string_view bundleName) const;
    void Defer(std::function<void()> request);
    void InstallDefaultFactories();
    template <class Operation, class... Arguments>
    std::shared_ptr<Operation> Enqueue(const std::string& bundleName, int queue, Arguments... arguments);
    Ref<Object> DefaultAssetLoadSyncFunc(const std::string& bundleName, const std::string& assetName, AssetType type);

    int ChooseQueue(int queue);
    bool IsQueueOrReport(int queue) const;
    void LoadDependencies(const std::string& bundleName, int queue);
    std::span<const std::string> DependenciesOf(std::string_view bundleName) const;
    bool IsLocal(std::string_view bundleName) const;
    std::string GetBundleUrl(std::string_view bundleName) const;
    BundleCacheKey CacheKeyOf(std::string_view bundleName) const;

    LoadedAssetBundle* FindInMemory(std::string_view bundleName) const;
    // The bundle, or else the first of its dependencies, that is not in memory. Empty when all are.
    std::string FindMissingBundle(std::string_view bundleName) const;
    void AddLoadedBundle(const std::string& bundleName, std::shared_ptr<AssetBundle> bundle);
    void DisposeDownloader(const DownloadQueue& queue);
    void DownloadQueueUpdated(const DownloadQueue& queue);
    void UnloadAssetBundleInternal(std::string_view bundleName);
    void UnloadDependencies(std::string_view bundleName);

    ServerType _serverType = ServerType::LiveServer;
    LogMode m_LogMode = LogMode::All;
    std::vector<std::string> m_ActiveVariants;
    bool m_SimulateAssetBundleInEditor = true;
    bool m_ManagerStarted = false;
    std::string m_RemoteServerURL;
    std::unique_ptr<QuillManifest> m_AssetBundleManifest;
    std::vector<std::function<void()>> m_LoadAssetBacklog;

    std::vector<DownloadQueue> m_DownloadQueues;
    int m_LastQueueIndex = 0;
    ByName<std::shared_ptr<LoadedAssetBundle>> m_LoadedAssetBundles;
    ByName<std::string> m_DownloadingErrors;
    ByName<std::vector<std::string>> m_Dependencies;
    std::vector<std::string> m_DependencyWalk;  // the bundles whose dependencies are being queued

    std::vector<std::weak_ptr<BundleDownload>> m_Watches;  // one that is gone counts as finished
    size_t m_PeakFileCount = 0;
    float m_LoadingProgress = 0;
};

}  // namespace grumm
