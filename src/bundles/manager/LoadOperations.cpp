/*
 * Carries a load from the wait for its bundle to the callback. Update looks the bundle up until it
 * is there, lets the subclass's StartLoad make the request, and then polls it. IsDone tells
 * waiting code the outcome, and OnComplete hands the result over.
 */
#include "bundles/manager/LoadOperations.h"

#include "bundles/manager/AssetBundleManager.h"

namespace grumm {

bool AssetBundleLoadOperation::IsDone()
{
    // An error counts only before the start; after StartLoad, m_IsLoaded decides.
    if (!m_HasStarted && !m_DownloadingError.empty()) {
        Log::Error(m_DownloadingError);
        return true;
    }
    return m_IsLoaded || m_AssetBundleName.empty();
}

bool AssetBundleLoadOperation::Update()
{
    if (m_AssetBundleName.empty()) {
        m_IsLoaded = true;
        return false;
    }
    if (!m_HasStarted) {
        const auto bundle =
            AssetBundleManager::Instance()->GetLoadedAssetBundle(m_AssetBundleName, &m_DownloadingError);
        // Null without an error means the bundle is still on its way, so the answer is true. With
        // an error the wait is over, and IsDone ends the operation.
        if (!bundle)
            return m_DownloadingError.empty();
        m_HasStarted = true;
        StartLoad(bundle);
    }
    // A request that is finished at once completes in this same call. The false below says that
    // the bundle is no longer awaited, not that the load is done.
    m_IsLoaded = m_IsLoaded || PollLoad();
    return false;
}

void AssetBundleLoadOperation::OnComplete()
{
    const auto bundle = AssetBundleManager::Instance()->GetLoadedAssetBundle(m_AssetBundleName);
    try {
        // The callback is taken out before the call, so it runs at most once. A standard exception
        // from it is logged here and does not reach the caller.
        std::exchange(m_OnComplete, nullptr)({bundle, shared_from_this(), m_AssetBundleName});
    } catch (const std::exception& fault) {
        Log::Error(Format("An exception was caught when calling _onComplete for bundle: {0} Exception:\n{1}",
                          m_AssetBundleName, DescribeException(fault)));
    }
}

AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName,
                                                                     AssetType type, AssetBundleLoaded onComplete)
    : AssetBundleLoadAssetOperation(std::move(bundleName), std::move(onComplete)), m_AssetName(std::move(assetName)),
      m_Type(type)
{
}

Ref<Object> AssetBundleLoadAssetOperationFull::Asset()
{
    // Null before the start and for an empty result.
    return m_Request && !m_Request->Results().empty() ? m_Request->Results().front() : nullptr;
}

void AssetBundleLoadAssetOperationFull::StartLoad(const std::shared_ptr<LoadedAssetBundle>& bundle)
{
    m_Request = bundle->m_AssetBundle->LoadLater(m_AssetName, m_Type);
}

AssetBundleLoadAllAssetsOperationFull::AssetBundleLoadAllAssetsOperationFull(std::string bundleName, AssetType type,
                                                                             AssetBundleLoaded onComplete)
    : AssetBundleLoadAssetsOperation(std::move(bundleName), std::move(onComplete)), m_Type(type)
{
}

void AssetBundleLoadAllAssetsOperationFull::StartLoad(const std::shared_ptr<LoadedAssetBundle>& bundle)
{
    m_Request = bundle->m_AssetBundle->LoadAllLater(m_Type);
}

AssetBundleLoadLevelOperation::AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName,
                                                             bool isAdditive)
    : AssetBundleLoadOperation(std::move(bundleName), nullptr), m_LevelName(std::move(levelName)),
      m_IsAdditive(isAdditive)
{
    // PollLoad cannot succeed while activation is disallowed, so it is allowed from the start.
    SetAllowSceneActivation(true);
}

void AssetBundleLoadLevelOperation::StartLoad(const std::shared_ptr<LoadedAssetBundle>& bundle)
{
    m_Request = bundle->m_AssetBundle->LoadSceneLater(m_LevelName, m_IsAdditive);
}

}  // namespace grumm
