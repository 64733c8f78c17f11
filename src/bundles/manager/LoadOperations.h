#pragma once

#include "bundles/resman/IResourceAdapter.h"
#include "engine/assets/AssetBundle.h"

namespace grumm {

struct AssetBundleInfo;
class AssetBundleLoadOperation;

// A bundle in memory.
struct LoadedAssetBundle {
    void Unload(bool unloadAllLoadedObjects)
    {
        if (m_AssetBundle)
            m_AssetBundle->Unload(unloadAllLoadedObjects);
    }

    std::shared_ptr<AssetBundle> m_AssetBundle;  // null once the manager has unloaded it
    const AssetBundleInfo* m_DatabaseInfo = nullptr;
    int m_ReferencedCount = 1;
};

struct AssetBundleLoadedArgs {
    // What a LoadAssetAsync loaded; empty when it failed or gave no T.
    template <class T>
    Ref<T> GetAsset() const;

    std::shared_ptr<LoadedAssetBundle> loadedBundle;  // null after a failure, and for a barrier
    std::shared_ptr<AssetBundleLoadOperation> operation;
    std::string bundleName;
};

using AssetBundleLoaded = Callback<const AssetBundleLoadedArgs&>;

// Rides on a download queue until its bundle is in memory, loads what was asked for, and calls back. One without a
// bundle's name is a barrier, done from the start. A routine waits for one by `while (op->MoveNext()) co_yield ...`.
class AssetBundleLoadOperation : public virtual IResourceAsyncOperation,
                                 public std::enable_shared_from_this<AssetBundleLoadOperation> {
public:
    AssetBundleLoadOperation(std::string bundleName, AssetBundleLoaded onComplete)
        : m_AssetBundleName(std::move(bundleName)), m_OnComplete(std::move(onComplete))
    {
    }

    // A failed operation is done, and logs its error each time it is asked.
    bool IsDone() override;
    float Progress() override { return m_IsLoaded && m_DownloadingError.empty() ? 1 : 0; }
    bool MoveNext() { return !IsDone(); }

    // For the queue: once a frame, true while the bundle is awaited; and once at the end.
    virtual bool Update();
    virtual void OnComplete();

protected:
    // Called once, when the bundle and its dependencies are in memory.
    virtual void StartLoad(const std::shared_ptr<LoadedAssetBundle>& bundle) = 0;
    // Polled from then on, until it is true.
    virtual bool PollLoad() { return m_Request->IsDone(); }

    std::optional<AssetBundle::Request> m_Request;

private:
    std::string m_AssetBundleName;
    AssetBundleLoaded m_OnComplete;
    std::string m_DownloadingError;
    bool m_HasStarted = false;
    bool m_IsLoaded = false;
};

// The three families below are what callers see, and what a replaced factory must give.
class LoadAssetBundleOperation : public AssetBundleLoadOperation {
public:
    using AssetBundleLoadOperation::AssetBundleLoadOperation;

    virtual std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle() const = 0;
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation, public IResourceAdapterRequest {
public:
    using AssetBundleLoadOperation::AssetBundleLoadOperation;

    template <class T>
    Ref<T> GetAsset()
    {
        return Asset().template As<T>();
    }
};

class AssetBundleLoadAssetsOperation : public AssetBundleLoadOperation {
public:
    using AssetBundleLoadOperation::AssetBundleLoadOperation;

    // Empty until it is done.
    virtual AssetBundle::Assets Assets() const = 0;

    template <class T>
    std::vector<Ref<T>> GetAssets() const
    {
        std::vector<Ref<T>> assets;
        for (const Ref<Object>& asset : Assets())
            assets.push_back(asset.As<T>());
        return assets;
    }
};

// Only brings the bundle into memory.
class LoadAssetBundleOperationFull final : public LoadAssetBundleOperation {
public:
    using LoadAssetBundleOperation::LoadAssetBundleOperation;

    std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle() const override { return m_Bundle; }

private:
    void StartLoad(const std::shared_ptr<LoadedAssetBundle>& bundle) override { m_Bundle = bundle; }
    bool PollLoad() override { return true; }

    std::shared_ptr<LoadedAssetBundle> m_Bundle;
};

class AssetBundleLoadAssetOperationFull final : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName, AssetType type,
                                      AssetBundleLoaded onComplete);

    Ref<Object> Asset() override;

private:
    void StartLoad(const std::shared_ptr<LoadedAssetBundle>& bundle) override;

    std::string m_AssetName;
    AssetType m_Type;
};

class AssetBundleLoadAllAssetsOperationFull final : public AssetBundleLoadAssetsOperation {
public:
    AssetBundleLoadAllAssetsOperationFull(std::string bundleName, AssetType type, AssetBundleLoaded onComplete);

    AssetBundle::Assets Assets() const override { return m_Request ? m_Request->Results() : AssetBundle::Assets(); }

private:
    void StartLoad(const std::shared_ptr<LoadedAssetBundle>& bundle) override;

    AssetType m_Type;
};

// Enters a scene of the bundle. While activation is not allowed, it holds the scene back and does not finish.
class AssetBundleLoadLevelOperation final : public AssetBundleLoadOperation {
public:
    AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName, bool isAdditive);

private:
    void StartLoad(const std::shared_ptr<LoadedAssetBundle>& bundle) override;
    bool PollLoad() override { return AllowSceneActivation() && m_Request->IsDone(); }

    std::string m_LevelName;
    bool m_IsAdditive;
};

template <class T>
Ref<T> AssetBundleLoadedArgs::GetAsset() const
{
    auto* load = dynamic_cast<AssetBundleLoadAssetOperation*>(operation.get());
    return load ? load->GetAsset<T>() : nullptr;
}

}  // namespace grumm
