/*
 * Joins the light files of a theme with heavy assets from its bundle. Initialise must come first;
 * then LoadAssetsFromBundle reads the bundle's index, plans a job per asset and fills
 * m_LoadedAssets over several frames. Load and LoadAsync answer from what is ready, or fetch the
 * light file and pass it to Complete, which copies a template, lets the combiners fill it and
 * keeps the copy in m_TemplateInstances. A copy is filled only when it is made, so the bundle
 * should be loaded before templates are asked for.
 */
#include "bundles/separator/DatabasePlayerView.h"

#include "bundles/manager/AssetBundleResourceAdapter.h"
#include "engine/assets/Resources.h"

namespace grumm {

DESCRIBE(DatabasePlayerView) {}

// For "Desert" the path is "Desert/AssetSeparatorDatabase". The database is loaded before the
// object is created, so a failure leaves no empty object in the scene.
Ref<DatabasePlayerView> DatabasePlayerView::CreateAndInitialise(const std::string& databaseName, bool debugLogging)
{
    const std::string path =
        Format("{0}/{1}", databaseName, WithoutExtension(AssetSeparatorDatabase::kAssetSeparatorDatabaseName));
    const Ref<AssetSeparatorDatabase> database = Resources::Load<AssetSeparatorDatabase>(path);
    if (!database) {
        Log::Error("No database at path: " + path);
        return nullptr;
    }
    const auto view = SceneObject::Create("Database: " + databaseName)->AddComponent<DatabasePlayerView>();
    view->Initialise(databaseName, database, debugLogging);
    return view;
}

void DatabasePlayerView::Initialise(std::string name, Ref<AssetSeparatorDatabase> database, bool debugLogging)
{
    m_AssetBundleFullName = std::move(name);
    m_Database = std::move(database);
    m_DebugLogging = debugLogging;
    m_ProjectResourcesAdapter.emplace(m_AssetBundleFullName);
    for (const ResourceFile& file : m_Database->m_ResourceFiles) {
        if (!m_ResourceFileDict.emplace(file.m_ResourcePath, file).second)
            Log::Error("Did not expect duplicate files in FileList of AssetSepratorDatabase for bundle:" +
                       m_AssetBundleFullName);
    }
    // The combiners keep references into m_Database, so it must stay the same object for as long
    // as they exist.
    m_Combiners.push_back(std::make_unique<MeshCombiner>(m_Database->m_MeshDatabase));
    m_Combiners.push_back(std::make_unique<AnimCombiner>(m_Database->m_AnimDatabase));
    m_TemplateRoot = SceneObject::Create("Templates", GetTransform())->GetTransform();
    m_TemplateRoot->GetObject().SetActive(false);
}

Routine DatabasePlayerView::LoadAssetsFromBundle(std::string bundleName, int queue, int maxConcurrent,
                                                 ProgressReport onProgress)
{
    return LoadAssetsFromBundle(std::make_shared<AssetBundleResourceAdapter>(std::move(bundleName), queue),
                                maxConcurrent, std::move(onProgress));
}

// The routine's frame holds its own share of the adapter, which therefore lives until the load
// ends. An entry in m_LoadedAssets counts even if its asset is empty, so a second load needs an
// unload first.
Routine DatabasePlayerView::LoadAssetsFromBundle(std::shared_ptr<IResourceAdapter> bundle, int maxConcurrent,
                                                 ProgressReport onProgress)
{
    if (m_DebugLogging)
        Log::Info("[AssetSeparator] Loading assets for bundle: " + m_AssetBundleFullName);
    if (!m_LoadedAssets.empty())
        throw std::logic_error(
            "[AssetSeparator] Error Expected previous assets to be cleared in AssetSeparator database:" +
            m_AssetBundleFullName);

    // A load that is given up leaves no half-filled view behind, so that it can be unloaded or loaded again.
    struct GivenUp {
        // Runs when the routine ends, throws or is dropped while suspended. The state must leave
        // Loading first, because UnloadBundleAssets refuses in that state; with 0 it never yields,
        // so Finish does everything at once.
        ~GivenUp()
        {
            if (view && view->m_BundleAssetState == eBundleAssetState::Loading) {
                view->m_BundleAssetState = eBundleAssetState::Unloading;
                view->UnloadBundleAssets(0).Finish();
            }
        }
        Ref<DatabasePlayerView> view;
    };
    const GivenUp givenUp{Ref(this)};

    const ResourceRequestPtr index = bundle->LoadAsync(m_Database->m_BundleIndexPath, AssetType::Of<TextAsset>());
    while (index && !index->IsDone())
        co_yield Wait::Frame();
    // A missing index throws here, before the state becomes Loading, so there is nothing to clean
    // up.
    std::vector<LoadJob> pending = PlanJobs(index ? index->Asset().As<TextAsset>() : nullptr);
    m_BundleAssetState = eBundleAssetState::Loading;

    const size_t total = m_Database->m_BundledAssetList.size();
    // kNoLimit starts all jobs at once. Other values below 1 become 1, since with 0 no job would
    // ever start and the loop would not end.
    const size_t limit = maxConcurrent == kNoLimit ? total : std::max(maxConcurrent, 1);
    std::vector<LoadJob> active;
    do {
        for (; active.size() < limit && !pending.empty(); pending.pop_back()) {
            LoadJob& job = active.emplace_back(std::move(pending.back()));
            job.request = bundle->LoadAsync(job.bundlePath, AssetType::Of<Object>());
        }
        CollectFinished(active);
        // Listed assets that the index lacks have no job and count as done from the start. With 10
        // listed, 1 of them not in the index, and 4 active, 5 are pending and the report is (10 -
        // 5 - 4) / 10 = 0.1. An empty list reports 1 in its single pass.
        if (onProgress)
            onProgress(total == 0 ? 1 : float(total - pending.size() - active.size()) / float(total));

        const int frame = Time::FrameCount();
        co_yield Wait::Frame();
        if (m_DebugLogging && Time::FrameCount() == frame)
            Log::Error(Format("[AssetSeparator] The load was resumed within the same frame: {0}", frame));
    } while (!active.empty() || !pending.empty());
    // Set before givenUp is destroyed, which would otherwise undo the finished load.
    m_BundleAssetState = eBundleAssetState::Loaded;
}

// An asset that the index lacks is logged and left out, so the rest of the theme still loads.
std::vector<DatabasePlayerView::LoadJob> DatabasePlayerView::PlanJobs(const Ref<TextAsset>& indexText) const
{
    if (!indexText)
        throw ContentError("[AssetSeparator] Expected to find BundleIndex in AssetBundle at: " +
                           m_Database->m_BundleIndexPath);
    const BundleIndex index(indexText->Text());
    std::vector<LoadJob> jobs;
    for (const std::string& path : m_Database->m_BundledAssetList) {
        if (const auto entry = index.ResourceBundlePathMap.find(path); entry != index.ResourceBundlePathMap.end())
            jobs.push_back({path, entry->second});
        else
            Log::Error(Format("[AssetSeparator] Expected resource in bundle at path: {0} ", path));
    }
    return jobs;
}

// Goes from the back, so that erasing an entry shifts only those already looked at. A failed asset
// is stored as empty as well, and FindReady then answers with nothing instead of going to the
// project's files. The job is a reference into the list, so the erase comes last.
void DatabasePlayerView::CollectFinished(std::vector<LoadJob>& active)
{
    for (size_t i = active.size(); i-- > 0;) {
        const LoadJob& job = active[i];
        if (!job.request->IsDone())
            continue;
        if (!m_LoadedAssets.emplace(job.resourcePath, job.request->Asset()).second)
            throw ContentError(Format("[AssetSeparator] Error Did not expect duplicate resource. Bundle:{0} Asset:{1}",
                                      m_AssetBundleFullName, job.resourcePath));
        if (!job.request->Asset())
            Log::Error(Format("[AssetSeparator] Did not expect null asset. AssetBundle: {0} Asset: {1}",
                              m_AssetBundleFullName, job.resourcePath));
        active.erase(active.begin() + i);
    }
}

// A load under way ends with the view, as its routine does: what it brought in so far goes with the rest.
void DatabasePlayerView::OnDestroyed()
{
    // Otherwise UnloadBundleAssets would refuse and leave the copies and assets in place.
    if (m_BundleAssetState == eBundleAssetState::Loading)
        m_BundleAssetState = eBundleAssetState::Unloading;
    UnloadBundleAssets(0).Finish();
}

// One counter runs through both loops: with 3 per frame, 2 copies and 4 assets, it yields after
// the first asset and after the last. The loops index afresh each time, so no iterator is held
// across a yield.
Routine DatabasePlayerView::UnloadBundleAssets(int itemsPerFrame)
{
    if (m_BundleAssetState == eBundleAssetState::Loading) {
        Log::Error("[AssetSeparator] UnloadBundleAssets can't be done before loading task has finished");
        co_return;
    }
    m_BundleAssetState = eBundleAssetState::Unloading;
    int items = 0;
    for (size_t i = 0; i < m_TemplateInstances.size(); ++i) {
        Destroy(m_TemplateInstances.begin()[i].second);
        if (itemsPerFrame > 0 && ++items % itemsPerFrame == 0)
            co_yield Wait::Frame();
    }
    m_TemplateInstances.clear();
    // Not destroyed: instances that are still on the track keep showing them.
    for (size_t i = 0; i < m_LoadedAssets.size(); ++i) {
        m_LoadedAssets.begin()[i].second = nullptr;
        if (itemsPerFrame > 0 && ++items % itemsPerFrame == 0)
            co_yield Wait::Frame();
    }
    m_LoadedAssets.clear();
    m_BundleAssetState = eBundleAssetState::Unloaded;
}

// A path that the database does not know goes straight to the project's files with the wanted
// type. For a known one, the type matters only if it is not a template and not loaded yet.
Ref<Object> DatabasePlayerView::Load(std::string_view path, AssetType type)
{
    if (!IsKnownOrWarn(path))
        return m_ProjectResourcesAdapter->Load(path, type);
    if (const std::optional<Ref<Object>> ready = FindReady(path))
        return *ready;
    return Complete(path, m_ProjectResourcesAdapter->Load(path, LightTypeOf(path, type)));
}

ResourceRequestPtr DatabasePlayerView::LoadAsync(std::string_view path, AssetType type)
{
    if (!IsKnownOrWarn(path))
        return m_ProjectResourcesAdapter->LoadAsync(path, type);
    return std::make_shared<DatabasePlayerViewRequest>(this, std::string(path), type);
}

// Anything but a scene object, such as a mesh, passes through untouched. Each combiner reports at
// most one error per call, and errors are logged without stopping the next combiner.
void DatabasePlayerView::Combine(std::string_view path, const Ref<Object>& object) const
{
    const Ref<SceneObject> top = object.As<SceneObject>();
    if (!top)
        return;
    for (const std::unique_ptr<ICombiner>& combiner : m_Combiners) {
        if (const std::string error = combiner->OnProjectTemplateLoaded(path, *top, m_LoadedAssets); !error.empty())
            Log::Error(error);
    }
}

std::vector<std::string> DatabasePlayerView::ListAllResourceFiles() const
{
    std::vector<std::string> paths;
    for (const ResourceFile& file : m_Database->m_ResourceFiles)
        paths.push_back(file.m_ResourcePath);
    return paths;
}

bool DatabasePlayerView::IsKnownOrWarn(std::string_view path) const
{
    const bool isKnown = m_ResourceFileDict.contains(path);
    if (!isKnown && m_DebugLogging)
        Log::Warning(
            Format("[AssetSeparator] Expected all files loaded to be known by the AssetSeparator database. "
                   "Database: {0} File: '{1}' \n Do the asset bundles need rebuilding since adding files? Is "
                   "the path correct? The database expects all resource paths to be strictly formatted so that "
                   "there is minimal processing at run time. No leading '/' or backslashes, paths are case "
                   "sensitive and shouldn't include extensions.",
                   m_AssetBundleFullName, path));
    return isKnown;
}

// The path must be known already; Load and LoadAsync check that before they get here.
bool DatabasePlayerView::IsTemplate(std::string_view path) const
{
    return m_ResourceFileDict.at(path).HasFlags(ResourceFile::eFlags::IsSceneObject);
}

// No value means that the light file must be fetched. A value that holds an empty reference is an
// answer too: the bundle failed to give that asset.
std::optional<Ref<Object>> DatabasePlayerView::FindReady(std::string_view path) const
{
    if (IsTemplate(path)) {
        const Ref<SceneObject>* copy = m_TemplateInstances.Find(path);
        return copy ? std::optional<Ref<Object>>(*copy) : std::nullopt;
    }
    const Ref<Object>* asset = m_LoadedAssets.Find(path);
    if (asset)
        Combine(path, *asset);
    return asset ? std::optional(*asset) : std::nullopt;
}

// A template is fetched as a scene object whatever the caller wanted, since Complete has to copy
// it.
AssetType DatabasePlayerView::LightTypeOf(std::string_view path, AssetType wanted) const
{
    return IsTemplate(path) ? AssetType::Of<SceneObject>() : wanted;
}

// Two requests for one template can both find nothing ready and both fetch it; the first to finish
// makes the copy and the second gets that same copy. A file that is no template is handed on
// itself, not copied.
Ref<Object> DatabasePlayerView::Complete(std::string_view path, const Ref<Object>& lightAsset)
{
    if (!IsTemplate(path)) {
        Combine(path, lightAsset);
        return lightAsset;
    }
    // Of requests that overlap, the first one's copy stays.
    if (const Ref<SceneObject>* earlier = m_TemplateInstances.Find(path))
        return *earlier;
    const Ref<SceneObject> light = lightAsset.As<SceneObject>();
    if (!light)
        throw ContentError(
            Format("[AssetSeparator] Expected file at resource path as it was in database. File: {0} Database: {1}",
                   path, m_AssetBundleFullName));
    const Ref<SceneObject> copy = Instantiate(light, m_TemplateRoot);
    copy->SetName(light->Name());
    Combine(path, copy);
    // Stored only after Combine, so a copy found in the map has already been through the
    // combiners.
    return m_TemplateInstances[path] = copy;
}

// Does the request's work, so it must be polled: Asset stays empty until this has returned true.
// The first poll either finds the asset ready or starts the light load, and a later one completes
// it.
bool DatabasePlayerViewRequest::IsDone()
{
    if (!m_View)
        return true;
    if (!m_WrappedRequest) {
        if (const std::optional<Ref<Object>> ready = m_View->FindReady(m_Path)) {
            m_Asset = *ready;
            m_View = nullptr;
            return true;
        }
        m_WrappedRequest = m_View->m_ProjectResourcesAdapter->LoadAsync(m_Path, m_View->LightTypeOf(m_Path, m_Type));
        m_WrappedRequest->SetPriority(Priority());
    }
    // The exchange empties m_View before Complete runs. If Complete throws, the next poll reports
    // done with an empty asset and does not try again.
    if (m_WrappedRequest->IsDone())
        m_Asset = std::exchange(m_View, nullptr)->Complete(m_Path, m_WrappedRequest->Asset());
    return !m_View;
}

// Without a wrapped request this polls IsDone, so asking for progress can start the load.
float DatabasePlayerViewRequest::Progress()
{
    return m_WrappedRequest ? m_WrappedRequest->Progress() : IsDone() ? 1 : 0;
}

void DatabasePlayerViewRequest::SetPriority(int priority)
{
    // Goes to the base first, as IsDone reads it back through Priority when it starts the wrapped
    // request.
    IResourceAdapterRequest::SetPriority(priority);
    if (m_WrappedRequest)
        m_WrappedRequest->SetPriority(priority);
}

}  // namespace grumm
