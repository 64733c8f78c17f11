#pragma once

#include "Prelude.h"
#include "base/SingletonComponent.h"
#include "bundles/YieldTimer.h"
#include "endless/themes/EndlessThemeDescriptor.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

class DatabasePlayerView;
class ThemeAssetBundleData;

// Registers themes with the resource manager, and takes those that come in a bundle through
//     download -> bundle in memory -> assets in memory -> bundle released -> assets released.
// It runs nothing by itself: callers step its routines once a frame. A theme that is not registered throws.
class ThemeManager : public SingletonComponent<ThemeManager> {
    TYPE(ThemeManager, SingletonComponent<ThemeManager>);

public:
    using Names = std::vector<std::string>;

    // For any of the limits below.
    static constexpr int kNoLimit = -1;

    struct ThemeData {
        std::string m_ThemeName;
        std::string m_AssetBundleFullName;  // empty for a theme that ships whole
    };
    // A theme without a bundle is always cached and loaded.
    struct ThemeState {
        bool UsesBundles() const { return bool(m_BundleDatabase); }
        bool IsCached() const;
        bool IsBundleLoaded() const;
        bool AreAssetsLoaded() const;
        bool AreAssetsLoading() const;

        ThemeData m_ThemeData;
        Ref<DatabasePlayerView> m_BundleDatabase;
    };
    struct ThemeChange {
        Names load;
        Names unload;
    };

    // Replaces the resource manager. It needs the bundle manifest.
    void Initialise(const Names& themeNames, const Ref<ThemeAssetBundleData>& bundleTable);
    // Null when it is not registered.
    const ThemeState* GetThemeState(std::string_view name) const { return m_ThemeStates.Find(name); }
    // Whether all that it needs is on the device.
    bool IsThemeContextAvailable(const Context& context) const;
    bool IsThemeDescriptorAvailable(const EndlessThemeDescriptor& descriptor) const;
    Names GetThemesToDownload() const;
    // The core and the boss are always among those to load, and nothing is in both lists.
    static ThemeChange GetThemesToLoadAndUnload(const std::optional<EndlessThemeDescriptor>& from,
                                                const EndlessThemeDescriptor& to, EndlessThemePackage& package);
    static Names GetThemesToLoad(const EndlessThemeDescriptor& to, EndlessThemePackage& package)
    {
        return GetThemesToLoadAndUnload(std::nullopt, to, package).load;
    }

    // A bundle that fails to load is reported by the bundle manager, not here.
    Routine LoadThemeBundles(Names themes, int concurrentThemes, ProgressReport onProgress = nullptr);
    Routine LoadThemeBundleAssets(Names themes, int concurrentThemes, int concurrentAssets,
                                  ProgressReport onProgress = nullptr);
    // Releases the files, one a frame. The assets that were loaded from them stay.
    Routine UnloadThemeBundles(Names themes, ProgressReport onProgress = nullptr);
    Routine UnloadThemeAssets(Names themes, int resourcesPerStep, int concurrentThemes,
                              ProgressReport onProgress = nullptr);
    // A load of them that is under way is let finish first, a frame at a time.
    Routine UnloadThemeStateAssets(ThemeState theme, int resourcesPerStep);

    // One after the other. The first failure ends it, and so does a skip.
    Routine DownloadThemes(ProgressReport onProgress, Callback<> onError);
    void SkipDownload();
    // Ends the download under way as a skip does, for the game's own reasons.
    void GiveUpDownload();

    void LogBundleStates() const;
    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    static constexpr bool DebugSkipAssetBundles() { return false; }

private:
    struct LoadThemeJob {
        Routine m_Job;
        float m_Progress = 0;
    };
    using MakeJob = std::function<Routine(const ThemeState&, ProgressReport)>;

    void RegisterTheme(const std::string& name, const Ref<ThemeAssetBundleData>& bundleTable);
    Routine RunJobs(Names themes, MakeJob makeJob, int concurrency, ProgressReport onProgress);
    // One load at a time stays on the manager's own queue.
    int QueueFor(int concurrency) const;
    Routine LoadThemeStateBundle(ThemeState theme, int queue, ProgressReport onProgress);
    Routine LoadThemeStateAssets(ThemeState theme, int queue, int concurrentAssets, ProgressReport onProgress);
    static void UnloadThemeStateBundle(const ThemeState& theme);
    Routine DownloadTheme(ThemeData theme, ProgressReport onProgress, Callback<> onError, bool* succeeded);

    int m_AssetBundleDownloadQueueId = 0;

    OrderedMap<std::string, ThemeState> m_ThemeStates;
    bool m_SkipDownloadPending = false;
};

}  // namespace grumm
