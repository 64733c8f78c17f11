/*
 * Turns requests for bundles, assets and levels into operations on the download queues. An
 * asynchronous load holds its request back while there is no manifest, then calls a slot of the
 * shared s_Factories, whose default goes through Enqueue to the queue code. Those slots are called
 * unchecked, so InstallDefaultFactories or other code must have filled them first. The default
 * synchronous load skips the queues and reads only from bundles already in memory.
 */
#include "bundles/manager/AssetBundleManager.h"
#include "engine/core/Strings.h"

namespace grumm {

namespace {

// The loads look their slot up on each call, so one replaced through OperationFactories takes
// effect from the next load.
Static<AssetBundleManager::Factories> s_Factories;

template <class Slot, class Function>
void FillIfEmpty(Slot& slot, Function function)
{
    // A slot that is already set wins, so factories installed before InstallDefaultFactories
    // survive it.
    if (!slot)
        slot = function;
}

}  // namespace

AssetBundleManager::Factories& AssetBundleManager::OperationFactories()
{
    return *s_Factories;
}

AssetBundleManager::BundleOperationPtr AssetBundleManager::LoadAssetBundle(std::string bundleName, int queue,
                                                                           AssetBundleLoaded onComplete)
{
    // Dependencies are read from the manifest, so a request made before it arrives is stored and
    // null is returned. Simulation goes ahead without one.
    if (!m_AssetBundleManifest && !SimulateAssetBundleInEditor()) {
        // The lambda copies its arguments because it runs after this call has returned. The
        // operation made by the replay is dropped, so a caller who got null has only onComplete to
        // follow the load by.
        Defer([=, this] { LoadAssetBundle(bundleName, queue, onComplete); });
        return nullptr;
    }
    if (!bundleName.empty())
        Log(LogType::Info, "Loading Bundle: " + bundleName);
    return s_Factories->LoadAssetBundleOperation(bundleName, queue, onComplete);
}

AssetBundleManager::AssetOperationPtr AssetBundleManager::LoadAssetAsync(std::string bundleName, std::string assetName,
                                                                         AssetType type, int queue,
                                                                         AssetBundleLoaded onComplete)
{
    if (!m_AssetBundleManifest && !SimulateAssetBundleInEditor()) {
        Defer([=, this] { LoadAssetAsync(bundleName, assetName, type, queue, onComplete); });
        return nullptr;
    }
    if (!bundleName.empty())
        Log(LogType::Info, Format("Loading {0} from {1} bundle", assetName, bundleName));
    // The factory gets the bundle name in lower case, while the asset name keeps its case.
    return s_Factories->AssetLoadOperation(ToLower(bundleName), assetName, type, queue, onComplete);
}

AssetBundleManager::AssetsOperationPtr AssetBundleManager::LoadAllAssetsAsync(std::string bundleName, AssetType type,
                                                                              int queue, AssetBundleLoaded onComplete)
{
    if (!m_AssetBundleManifest && !SimulateAssetBundleInEditor()) {
        Defer([=, this] { LoadAllAssetsAsync(bundleName, type, queue, onComplete); });
        return nullptr;
    }
    if (!bundleName.empty())
        Log(LogType::Info, Format("Loading all assets of type {0} from {1} bundle", type, bundleName));
    return s_Factories->AllAssetsLoadOperation(ToLower(bundleName), type, queue, onComplete);
}

AssetBundleManager::OperationPtr AssetBundleManager::LoadLevelAsync(std::string bundleName, std::string levelName,
                                                                    bool isAdditive)
{
    // An empty name is refused before the backlog is considered, so the exception reaches the
    // caller and not whoever replays the request.
    if (bundleName.empty())
        throw std::invalid_argument("A level needs the name of its bundle");
    // Simulation makes no difference here: a level request waits for the manifest in either mode.
    if (!m_AssetBundleManifest) {
        Defer([=, this] { LoadLevelAsync(bundleName, levelName, isAdditive); });
        return nullptr;
    }
    Log(LogType::Info, Format("Loading {0} from {1} bundle", levelName, bundleName));
    return s_Factories->LevelLoadOperation(ToLower(bundleName), levelName, isAdditive);
}

Ref<Object> AssetBundleManager::LoadAssetSync(const std::string& bundleName, const std::string& assetName,
                                              AssetType type)
{
    // This slot may stay empty, since the default is then called directly. The result is needed at
    // once, so the request is never deferred.
    return s_Factories->AssetLoadSyncFunc ? s_Factories->AssetLoadSyncFunc(bundleName, assetName, type)
                                          : DefaultAssetLoadSyncFunc(bundleName, assetName, type);
}

void AssetBundleManager::Defer(std::function<void()> request)
{
    Log(LogType::Warning, "Manifest has not been loaded yet. Queuing asset request");
    m_LoadAssetBacklog.push_back(std::move(request));
}

// Remaps the name once, so that the error entry, the operation and the queue request share one
// key. The operation gets that name first and then the remaining arguments, and the bundle's
// dependencies are queued along with it. An empty name stays empty and makes a step that downloads
// nothing.
template <class Operation, class... Arguments>
std::shared_ptr<Operation> AssetBundleManager::Enqueue(const std::string& bundleName, int queue, Arguments... arguments)
{
    // Every new request gives a bundle that failed another try.
    const std::string name = bundleName.empty() ? "" : RemapVariantName(bundleName);
    m_DownloadingErrors.erase(name);
    const auto operation = std::make_shared<Operation>(name, std::move(arguments)...);
    AddAssetBundleOperationToQueue(operation, name, false, false, queue, false);
    return operation;
}

void AssetBundleManager::InstallDefaultFactories()
{
    using Name = Factories::Name;
    // The lambdas ask for Instance() when they are called, so they hold no pointer to the manager
    // that installed them.
    FillIfEmpty(s_Factories->AssetLoadSyncFunc, [](Name bundle, Name asset, AssetType type) {
        return Instance()->DefaultAssetLoadSyncFunc(bundle, asset, type);
    });
    FillIfEmpty(s_Factories->LoadAssetBundleOperation, [](Name bundle, int queue, AssetBundleLoaded onComplete) {
        return Instance()->Enqueue<LoadAssetBundleOperationFull>(bundle, queue, onComplete);
    });
    FillIfEmpty(s_Factories->AssetLoadOperation, [](Name bundle, Name asset, AssetType type, int queue,
                                                    AssetBundleLoaded onComplete) {
        return Instance()->Enqueue<AssetBundleLoadAssetOperationFull>(bundle, queue, asset, type, onComplete);
    });
    FillIfEmpty(s_Factories->AllAssetsLoadOperation,
                [](Name bundle, AssetType type, int queue, AssetBundleLoaded onComplete) {
                    return Instance()->Enqueue<AssetBundleLoadAllAssetsOperationFull>(bundle, queue, type, onComplete);
                });
    FillIfEmpty(s_Factories->LevelLoadOperation, [](Name bundle, Name level, bool isAdditive) {
        // A level request carries no queue of its own, so kNextQueue makes the queues take turns.
        return Instance()->Enqueue<AssetBundleLoadLevelOperation>(bundle, kNextQueue, level, isAdditive);
    });
}

Ref<Object> AssetBundleManager::DefaultAssetLoadSyncFunc(const std::string& bundleName, const std::string& assetName,
                                                         AssetType type)
{
    std::string error;
    // The error text is empty when no failure is recorded, for example when the bundle was never
    // requested or a dependency is still on its way.
    if (const auto bundle = GetLoadedAssetBundle(RemapVariantName(bundleName), &error))
        return bundle->m_AssetBundle->Load(assetName, type);
    Log(LogType::Error, Format("Expected bundle and dependencies to be loaded before calling LoadAssetSync. Bundle:{0} "
                               "Asset:{1} (Error:{2})",
                               bundleName, assetName, error));
    return nullptr;
}

}  // namespace grumm
