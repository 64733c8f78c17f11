/*
 * Keeps a state per registered theme and turns requests about lists of themes into routines that
 * spread the work over many frames. Initialise has to come first, because it fills m_ThemeStates,
 * where the other operations look names up. Loading bundles, loading assets and unloading assets
 * share RunJobs, which makes one job per theme and steps a limited number of them a frame;
 * releasing bundles and downloading walk their lists in order instead. How far a theme has come is
 * not stored here but asked of the bundle manager and the theme's database each time. A download
 * ends early when m_SkipDownloadPending is raised.
 */
#include "endless/themes/ThemeManager.h"

#include "bundles/manager/AssetBundleManager.h"
#include "bundles/manager/ThemeAssetBundleData.h"
#include "bundles/resman/ResMan.h"
#include "bundles/resman/ResourceAdapters.h"
#include "bundles/separator/DatabasePlayerView.h"
#include "debugconsole/Starwick.h"
#include "endless/themes/GameThemePackage.h"
#include "engine/core/Strings.h"
#include "game/GameController.h"

namespace grumm {

namespace {

using LoadedState = AssetBundleManager::LoadedState;

AssetBundleManager& Bundles()
{
    return *AssetBundleManager::Instance();
}

GameThemePackage& ActivePackage()
{
    return GameController::Instance()->GetActiveThemePackage();
}

// The public routines default their callback to nullptr, so progress goes through this check.
void Report(const ProgressReport& onProgress, float progress)
{
    if (onProgress)
        onProgress(progress);
}

// Says why not.
bool HasAssetsToLoad(const ThemeManager::ThemeState& theme)
{
    const std::string& name = theme.m_ThemeData.m_ThemeName;
    // The order matters. A theme without a bundle answers true to the later questions, so it has
    // to be sorted out first, and a bundle that is not on the device would also count as not in
    // memory, which would hide the more useful message.
    if (!theme.UsesBundles())
        ThemeManager::Log("This theme doesn't use a bundle. No need to load it " + name);
    else if (!theme.IsCached())
        ThemeManager::LogError("This theme's bundle needs downloading first " + name);
    else if (!theme.IsBundleLoaded())
        ThemeManager::Log("Theme bundle needs to be loaded before loading assets! " + name);
    else if (theme.AreAssetsLoaded())
        ThemeManager::Log("This theme is already loaded! " + name);
    else
        return true;
    return false;
}

}  // namespace

DESCRIBE(ThemeManager)
{
    // Only the queue id is described. The theme states are built by Initialise.
    FIELD(m_AssetBundleDownloadQueueId);
}

bool ThemeManager::ThemeState::IsCached() const
{
    // Any state but NotLoaded counts as cached, so a bundle that has been released from memory but
    // is still on the device does too.
    return !UsesBundles() || Bundles().GetLoadedState(m_ThemeData.m_AssetBundleFullName) != LoadedState::NotLoaded;
}

bool ThemeManager::ThemeState::IsBundleLoaded() const
{
    return !UsesBundles() || Bundles().GetLoadedState(m_ThemeData.m_AssetBundleFullName) == LoadedState::InMemory;
}

bool ThemeManager::ThemeState::AreAssetsLoaded() const
{
    // The test for a bundle also guards the pointer: m_BundleDatabase is null for a theme that
    // ships whole.
    return !UsesBundles() || m_BundleDatabase->BundleAssetState() == DatabasePlayerView::eBundleAssetState::Loaded;
}

bool ThemeManager::ThemeState::AreAssetsLoading() const
{
    return UsesBundles() && m_BundleDatabase->BundleAssetState() == DatabasePlayerView::eBundleAssetState::Loading;
}

void ThemeManager::Initialise(const Names& themeNames, const Ref<ThemeAssetBundleData>& bundleTable)
{
    // Without the manifest nothing is touched, so themes from an earlier call stay registered and
    // the old resource manager stays in place.
    if (!Bundles().AssetBundleManifestObject()) {
        engine::Log::Error("Too early to load themes", this);
        return;
    }
    m_ThemeStates.clear();
    // The new resource manager has to exist before the loop, since RegisterTheme adds its index to
    // whatever ResMan::Instance returns.
    ResMan::SetInstance(std::make_unique<ResMan>());
    for (const std::string& name : themeNames) {
        if (m_ThemeStates.contains(name))
            engine::Log::Error("Did not expect duplicate themes to load", this);
        else
            RegisterTheme(name, bundleTable);
    }
    Log("Loaded ResMan Theme Indexes: " + Join(themeNames, ", "));
}

// Puts the state together first and publishes it last, in m_ThemeStates and in the resource
// manager. A theme with no entry in the table, or with an empty bundle name in it, gets neither
// database nor adapter, and its index is loaded with a null adapter.
void ThemeManager::RegisterTheme(const std::string& name, const Ref<ThemeAssetBundleData>& bundleTable)
{
    const ThemeAssetBundleData::ThemeEntry* entry = bundleTable->FindEntryForTheme(name);
    Log(entry ? Format("Theme: {0} set to use asset bundle: {1}", name, entry->assetBundleName)
              : "Theme doesn't use asset bundles:" + name);

    ThemeState theme{{name, entry ? entry->assetBundleName : ""}, {}};
    std::shared_ptr<IResourceAdapter> adapter;
    if (!theme.m_ThemeData.m_AssetBundleFullName.empty()) {
        theme.m_BundleDatabase = DatabasePlayerView::CreateAndInitialise(name, false);
        // Without its database the theme cannot be put together. Unregistered, it is never offered.
        if (!theme.m_BundleDatabase)
            return;
        theme.m_BundleDatabase->GetTransform().SetParent(GetTransform());
        // Has to be made before the state is moved into the map below, as it takes the database
        // from it.
        adapter = std::make_shared<ResManBundleAdapter>(name, theme.m_BundleDatabase);
    }
    m_ThemeStates.emplace(name, std::move(theme));
    ResMan::Instance()->LoadThemeIndex(name, std::move(adapter));
}

// A name that is not registered makes the whole context unavailable. A context that names no
// themes is available.
bool ThemeManager::IsThemeContextAvailable(const Context& context) const
{
    return std::ranges::all_of(context.Themes(), [&](const std::string& name) {
        const ThemeState* theme = GetThemeState(name);
        return theme && theme->IsCached();
    });
}

// Both the context and its alternate must be there, since a sub-theme can switch to the alternate
// along the track.
bool ThemeManager::IsThemeDescriptorAvailable(const EndlessThemeDescriptor& descriptor) const
{
    const EndlessSubTheme& subTheme = descriptor.GetSubTheme(ActivePackage().endlessThemePackage);
    return IsThemeContextAvailable(subTheme.ThemeContext()) && IsThemeContextAvailable(subTheme.ThemeContextAlt());
}

ThemeManager::Names ThemeManager::GetThemesToDownload() const
{
    Names missing;
    // A theme without a bundle counts as cached and so is not listed.
    for (const auto& [name, theme] : m_ThemeStates) {
        if (!theme.IsCached())
            missing.push_back(name);
    }
    return missing;
}

// Works on theme names, not on contexts, so a theme shared by two different contexts is still
// recognised as kept. If the new set is core, boss, A and B and the old one is B and C, load holds
// all four of the new names and unload holds just C. Load is not reduced by what the old theme
// already brought in; the load routines pass over what is in memory.
ThemeManager::ThemeChange ThemeManager::GetThemesToLoadAndUnload(const std::optional<EndlessThemeDescriptor>& from,
                                                                 const EndlessThemeDescriptor& to,
                                                                 EndlessThemePackage& package)
{
    // The boss comes from the active package, while the core and the sub-themes come from the
    // package passed in.
    std::vector<Context> entered{package.CoreThemeContext(), ActivePackage().bossThemePackage.ThemeContext()};
    to.GetSubTheme(package).AddThemeContextUsage(entered);
    std::vector<Context> left;
    if (from)
        from->GetSubTheme(package).AddThemeContextUsage(left);

    ThemeChange change{ThemeNamesOf(entered), ThemeNamesOf(left)};
    for (const std::string& kept : change.load)
        std::erase(change.unload, kept);
    return change;
}

// Runs one job per theme, at most concurrency of them at once; zero or less means no limit. The
// parameters are taken by value because the routine outlives the call that made it. An empty list
// ends at once without a report.
Routine ThemeManager::RunJobs(Names themes, MakeJob makeJob, int concurrency, ProgressReport onProgress)
{
    // Sized once and not changed afterwards: the progress callbacks and the running list hold
    // pointers to its elements.
    std::vector<LoadThemeJob> jobs(themes.size());
    // All the jobs are made before the first is stepped, so an unregistered name throws before any
    // of them has been stepped here.
    for (size_t i = 0; i < jobs.size(); ++i)
        jobs[i].m_Job = makeJob(m_ThemeStates.at(themes[i]), [job = &jobs[i]](float done) { job->m_Progress = done; });

    std::vector<LoadThemeJob*> running;
    for (size_t started = 0; started < jobs.size() || !running.empty();) {
        while (started < jobs.size() && (concurrency <= 0 || std::ssize(running) < concurrency))
            running.push_back(&jobs[started++]);
        float underWay = 0;
        // Goes backwards so that erasing a finished job does not shift those still to be stepped.
        for (size_t i = running.size(); i-- > 0;) {
            if (running[i]->m_Job.Step())
                underWay += running[i]->m_Progress;
            else
                running.erase(running.begin() + std::ptrdiff_t(i));
        }
        // Jobs that were started and are no longer running count as 1 each, whatever they last
        // reported. With four jobs, one finished and one half done, started is 2 and running holds
        // 1, which gives (0.5 + 1) / 4 = 0.375.
        Report(onProgress, (underWay + float(started - running.size())) / float(jobs.size()));
        co_yield Wait::Frame();
    }
}

int ThemeManager::QueueFor(int concurrency) const
{
    return concurrency == 1 ? m_AssetBundleDownloadQueueId : AssetBundleManager::kNextQueue;
}

Routine ThemeManager::LoadThemeBundles(Names themes, int concurrentThemes, ProgressReport onProgress)
{
    // The limit is captured by value, because RunJobs keeps this function after LoadThemeBundles
    // has returned.
    const MakeJob makeJob = [=, this](const ThemeState& theme, ProgressReport report) {
        return LoadThemeStateBundle(theme, QueueFor(concurrentThemes), std::move(report));
    };
    return RunJobs(std::move(themes), makeJob, concurrentThemes, std::move(onProgress));
}

// The state is a copy, kept by the routine itself, so it does not depend on the entry in
// m_ThemeStates while it waits.
Routine ThemeManager::LoadThemeStateBundle(ThemeState theme, int queue, ProgressReport onProgress)
{
    co_yield Wait::Frame();
    if (theme.IsBundleLoaded())
        co_return;
    const AssetBundleManager::OperationPtr load =
        Bundles().LoadAssetBundle(theme.m_ThemeData.m_AssetBundleFullName, queue);
    while (!load->IsDone()) {
        // Needs no check for null, since RunJobs hands a callback to each job.
        onProgress(load->Progress());
        co_yield Wait::Frame();
    }
}

Routine ThemeManager::LoadThemeBundleAssets(Names themes, int concurrentThemes, int concurrentAssets,
                                            ProgressReport onProgress)
{
    // The queue follows the limit on assets, not the one on themes. With three themes at once but
    // one asset at a time, all three jobs share the manager's own queue.
    const MakeJob makeJob = [=, this](const ThemeState& theme, ProgressReport report) {
        return LoadThemeStateAssets(theme, QueueFor(concurrentAssets), concurrentAssets, std::move(report));
    };
    return RunJobs(std::move(themes), makeJob, concurrentThemes, std::move(onProgress));
}

Routine ThemeManager::LoadThemeStateAssets(ThemeState theme, int queue, int concurrentAssets, ProgressReport onProgress)
{
    co_yield Wait::Frame();
    // Asked after the first wait, because RunJobs makes its jobs early and this one may have stood
    // in line for many frames. A theme that is refused ends its job normally and counts as
    // finished in the progress.
    if (!HasAssetsToLoad(theme))
        co_return;
    const double startTime = Time::Real();
    Log("Load bundle assets");
    Routine load = theme.m_BundleDatabase->LoadAssetsFromBundle(theme.m_ThemeData.m_AssetBundleFullName, queue,
                                                                concurrentAssets, onProgress);
    // Hands over to the nested routine, so the time logged below spans all its frames.
    co_yield load;
    Log(Format("Loaded bundle assets for theme: {0} Loaded assets in {1}", theme.m_ThemeData.m_ThemeName,
               float(Time::Real() - startTime)));
}

Routine ThemeManager::UnloadThemeBundles(Names themes, ProgressReport onProgress)
{
    co_yield Wait::Frame();
    for (size_t i = 0; i < themes.size(); ++i) {
        UnloadThemeStateBundle(m_ThemeStates.at(themes[i]));
        // Reports what was done before this theme: four themes give 0, 0.25, 0.5 and 0.75, and the
        // 1 comes after the loop. An empty list reports just the 1.
        Report(onProgress, float(i) / float(themes.size()));
        co_yield Wait::Frame();
    }
    Report(onProgress, 1);
}

void ThemeManager::UnloadThemeStateBundle(const ThemeState& theme)
{
    if (theme.UsesBundles())
        Bundles().UnloadAssetBundle(theme.m_ThemeData.m_AssetBundleFullName);
}

Routine ThemeManager::UnloadThemeAssets(Names themes, int resourcesPerStep, int concurrentThemes,
                                        ProgressReport onProgress)
{
    // The callback is ignored, so a theme adds nothing to the progress until it is finished: with
    // four themes it moves in steps of 0.25.
    const MakeJob makeJob = [=, this](const ThemeState& theme, const ProgressReport&) {
        return UnloadThemeStateAssets(theme, resourcesPerStep);
    };
    return RunJobs(std::move(themes), makeJob, concurrentThemes, std::move(onProgress));
}

Routine ThemeManager::UnloadThemeStateAssets(ThemeState theme, int resourcesPerStep)
{
    co_yield Wait::Frame();
    // Cut short, the load would leave half its assets behind; passed over, all of them.
    while (theme.AreAssetsLoading())
        co_yield Wait::Frame();
    // The first test is not redundant: a theme without a bundle says that its assets are loaded,
    // yet has no database to unload them from.
    if (!theme.UsesBundles() || !theme.AreAssetsLoaded())
        co_return;
    Routine unload = theme.m_BundleDatabase->UnloadBundleAssets(resourcesPerStep);
    co_yield unload;
}

Routine ThemeManager::DownloadThemes(ProgressReport onProgress, Callback<> onError)
{
    // Drops a skip that was asked for before this run, which would otherwise end the first
    // download.
    m_SkipDownloadPending = false;
    const Names themes = GetThemesToDownload();
    bool goesOn = true;
    for (size_t i = 0; i < themes.size() && goesOn; ++i) {
        // The flag lives in this routine, which stays suspended while the download writes to it.
        // It comes back true only when the bundle arrived.
        Routine download = DownloadTheme(m_ThemeStates.at(themes[i]).m_ThemeData,
                                         ProgressOfPart(onProgress, i, themes.size()), onError, &goesOn);
        co_yield download;
    }
}

// Fetches a bundle by loading it into memory and then releases it again, since the aim is to have
// it on the device. Each frame looks for an error first, then reports, then looks for a skip. A
// skip leaves succeeded false, as an error does, but does not call onError.
Routine ThemeManager::DownloadTheme(ThemeData theme, ProgressReport onProgress, Callback<> onError, bool* succeeded)
{
    const std::string& bundle = theme.m_AssetBundleFullName;
    *succeeded = false;
    Bundles().LoadAssetBundle(bundle, m_AssetBundleDownloadQueueId);
    for (bool hasArrived = false; !hasArrived;) {
        if (const std::string error = Bundles().GetDownloadError(bundle); !error.empty()) {
            LogError(Format("Error downloading bundle: {0} Error:{1}", bundle, error));
            onError();
            co_return;
        }
        Report(onProgress, Bundles().GetLoadingProgress(bundle));
        // Reading the flag also clears it, so one request ends one run.
        if (std::exchange(m_SkipDownloadPending, false)) {
            Log("Skipping downloads during download of " + bundle);
            co_yield Wait::Frame();
            Bundles().UnloadAssetBundle(bundle);
            co_return;
        }
        hasArrived = Bundles().GetLoadedState(bundle) == LoadedState::InMemory;
        co_yield Wait::Frame();
    }

    // Being in memory is not taken as proof of success: the bundle itself is asked for, and a
    // failure here is reported like one during the download.
    if (std::string error; !Bundles().GetLoadedAssetBundle(bundle, &error)) {
        LogError(Format("Error downloading bundle for theme: {0} Error:{1}", theme.m_ThemeName, error));
        onError();
        co_return;
    }
    Bundles().UnloadAssetBundle(bundle);
    *succeeded = true;
}

// Just raises the flag. DownloadTheme notices it on its next pass, so the download does not stop
// inside this call.
void ThemeManager::SkipDownload()
{
    Log("Skip download pressed");
    m_SkipDownloadPending = true;
}

void ThemeManager::GiveUpDownload()
{
    m_SkipDownloadPending = true;
}

void ThemeManager::LogBundleStates() const
{
    std::string whole, loaded, cached, missing;
    for (const auto& [name, theme] : m_ThemeStates) {
        // The first match wins, so the order runs from the most to the least complete. A theme
        // without a bundle would also pass as loaded and cached, and therefore comes first.
        std::string& list = !theme.UsesBundles()      ? whole
                            : theme.AreAssetsLoaded() ? loaded
                            : theme.IsCached()        ? cached
                                                      : missing;
        list += name + '\n';
    }
    Log(Format("THEME STATES:\nNon-bundled:\n{0}\nLoaded:\n{1}\nCached:\n{2}\nNeeds Downloading:\n{3}", whole, loaded,
               cached, missing));
}

void ThemeManager::Log(std::string_view message)
{
    Starwick::Log(Format("[ThemeMgr] {0}", message));
}

void ThemeManager::LogError(std::string_view message)
{
    Starwick::LogError(Format("[ThemeMgr] {0}", message));
}

}  // namespace grumm
