#pragma once

#include "bundles/YieldTimer.h"
#include "bundles/resman/ResourceAdapters.h"
#include "bundles/separator/Combiners.h"

namespace grumm {

class DatabasePlayerViewRequest;

// Serves a theme that the packer split into light templates, which ship with the game, and a bundle of heavy assets. It
// answers with copies of the templates that have their meshes and clips back, so nobody else sees the split.
class DatabasePlayerView : public Component, public IResourceAdapter {
    TYPE(DatabasePlayerView, Component);

public:
    ENUM(eBundleAssetState, Unloaded, Loading, Loaded, Unloading);
    static constexpr int kNoLimit = -1;

    // A view on a new object. For a theme without a database it logs an error and gives nothing.
    static Ref<DatabasePlayerView> CreateAndInitialise(const std::string& databaseName, bool debugLogging);
    void Initialise(std::string name, Ref<AssetSeparatorDatabase> database, bool debugLogging);
    bool HasContextBeenLost() const { return !m_Database; }

    eBundleAssetState BundleAssetState() const { return m_BundleAssetState; }
    // Loads every heavy asset, at most `maxConcurrent` at a time. It must be stepped once a frame, and throws when the
    // assets are loaded already or the bundle has no index.
    Routine LoadAssetsFromBundle(std::string bundleName, int queue, int maxConcurrent,
                                 ProgressReport onProgress = nullptr);
    Routine LoadAssetsFromBundle(std::shared_ptr<IResourceAdapter> bundle, int maxConcurrent,
                                 ProgressReport onProgress = nullptr);
    // Destroys the copies and lets go of the heavy assets, yielding after every `itemsPerFrame` if that is above 0. It
    // refuses while a load runs. A view that is destroyed lets go of them at once, ending a load under way.
    Routine UnloadBundleAssets(int itemsPerFrame);

    // By a resource path from the theme's folder. A template's copy is made once, and given to all who ask.
    Ref<Object> Load(std::string_view path, AssetType type) override;
    ResourceRequestPtr LoadAsync(std::string_view path, AssetType type) override;

    void Combine(std::string_view path, const Ref<Object>& object) const;
    std::vector<std::string> ListAllResourceFiles() const;

private:
    friend class DatabasePlayerViewRequest;

    struct LoadJob {
        std::string resourcePath;
        std::string bundlePath;
        ResourceRequestPtr request;
    };

    void OnDestroyed() override;

    std::vector<LoadJob> PlanJobs(const Ref<TextAsset>& indexText) const;
    void CollectFinished(std::vector<LoadJob>& active);

    bool IsKnownOrWarn(std::string_view path) const;
    bool IsTemplate(std::string_view path) const;
    // A template's copy or a heavy asset, where there is one already.
    std::optional<Ref<Object>> FindReady(std::string_view path) const;
    AssetType LightTypeOf(std::string_view path, AssetType wanted) const;
    Ref<Object> Complete(std::string_view path, const Ref<Object>& lightAsset);

    std::string m_AssetBundleFullName;
    Ref<AssetSeparatorDatabase> m_Database;
    bool m_DebugLogging = false;
    eBundleAssetState m_BundleAssetState = eBundleAssetState::Unloaded;
    OrderedMap<std::string, ResourceFile> m_ResourceFileDict;
    std::vector<std::unique_ptr<ICombiner>> m_Combiners;
    std::optional<ResourceAdapterCustomRoot> m_ProjectResourcesAdapter;

    LoadedAssets m_LoadedAssets;
    Ref<Transform> m_TemplateRoot;  // switched off, so that nothing in the copies runs
    OrderedMap<std::string, Ref<SceneObject>> m_TemplateInstances;
};

// A view's load, which does nothing until it is first polled.
class DatabasePlayerViewRequest final : public IResourceAdapterRequest {
public:
    DatabasePlayerViewRequest(Ref<DatabasePlayerView> view, std::string path, AssetType type)
        : m_View(std::move(view)), m_Path(std::move(path)), m_Type(type)
    {
    }

    bool IsDone() override;
    float Progress() override;
    Ref<Object> Asset() override { return m_Asset; }
    void SetPriority(int priority) override;

private:
    Ref<DatabasePlayerView> m_View;  // empty once it is done
    std::string m_Path;
    AssetType m_Type;
    ResourceRequestPtr m_WrappedRequest;
    Ref<Object> m_Asset;
};

}  // namespace grumm
