/*
 * Takes the game from its first frame to the main menu. OnFirstFrame readies the console,
 * statistics and services, enters Loading and starts LoadAll; that measures the device, steps
 * LoadTrack, may download more worlds, and boots the trolley and the character. LoadAll does not
 * enter the menu itself: it leaves a barrier on the character queue, whose callback is
 * CompleteLoading. LoadTrack sets isLoading, and CompleteLoading clears it.
 */
#include "game/GameController.h"
#include "game/boss/Morwen.h"

#include "base/performance/PerformanceDetector.h"
#include "bundles/manager/AssetBundleManager.h"
#include "endless/states/EndlessState.h"
#include "endless/themes/DownloadThemesOperation.h"
#include "endless/themes/GameThemePackage.h"
#include "endless/themes/ThemeManager.h"
#include "engine/device/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Graphics.h"
#include "game/hero/GrummController.h"
#include "presentation/camera/CameraController.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/characters/TrolleyManager.h"
#include "profile/user/User.h"
#include "services/messages/MessageManager.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

constexpr size_t kLoadingParts = 5;  // the last is the shaders'
constexpr int kThemesAtATime = 2;
constexpr int kCharacterQueue = 1;
constexpr int kLoadingFrameRate = 5000;  // most steps of the loading wait for nothing but the next frame
constexpr int kMaterialsWarmedAFrame = 4;
// A start that has waited this long for the network goes on without it, so that the menu comes whatever the network
// does; the manifest's own deadline is shorter.
constexpr float kStartDeadlineSeconds = 12;
// The worlds that the start downloads are given up at this, so that a bundle that trickles holds the menu no longer.
constexpr float kStartDownloadDeadlineSeconds = 18;

// Polls the detector once a frame until it is complete. LoadAll waits for this before it changes
// the target frame rate, and CompleteLoading later takes the lasting rate from the same detector.
Routine DetectPerformance()
{
    const double start = Time::Real();
    const Ref<PerformanceDetector> detector = PerformanceDetector::Instance();
    detector->calculatePerformanceLevel();
    while (!detector->isComplete())
        co_yield Wait::Frame();
    Log::Info(Format("[TrackBuilder] Performance detector took: {0}", Time::Real() - start));
}

// The saved theme, if all of it is on the device.
EndlessThemeDescriptor RestoreTheme(EndlessThemePackage& package)
{
    EndlessThemeDescriptor theme = EndlessState::GetSavedThemeOrDefault(package);
    if (!ThemeManager::Instance()->IsThemeDescriptorAvailable(theme)) {
        Log::Info("[TrackBuilder] Default theme chosen as previous theme's assets are not downloaded:" +
                  theme.GetThemeContext(package).ToString());
        theme = EndlessState::GetDefaultThemeDescriptor();
    }
    // Saved in both cases, so a fallback to the default replaces the saved theme that is not on
    // the device.
    EndlessState::SaveTheme(theme);
    return theme;
}

// When the server's manifest did not come, or the start has waited too long, the worlds to download are left for later.
bool StartWentOffline(float start)
{
    const bool hasServerManifest =
        AssetBundleManager::Instance()->ManifestLoadStep == AssetBundleManager::ManifestLoadSteps::Server;
    // `start` has to come from the unscaled clock too. With a start at 3, a call at 15 is still in
    // time, as exactly 12 seconds have passed, and a call at 15.1 is late.
    const bool isLate = Time::UnscaledNow() - start > kStartDeadlineSeconds;
    if (hasServerManifest && !isLate)
        return false;
    Log::Info(hasServerManifest ? "The start has waited too long for the network, and goes on offline"
                                : "The server's manifest did not come, so the start goes on offline");
    return true;
}

// Finishes one job before it steps the next, and passes on whatever the job yields. The jobs are
// taken by value so that they live in this coroutine's frame between steps. The timer is told of
// each resumption here, whichever job is running.
Routine RunInTurn(std::vector<Routine> jobs, YieldTimerPtr timer)
{
    for (Routine& job : jobs) {
        while (job.Step()) {
            co_yield job.Current();
            timer->ResumedFromYield();
        }
    }
}

}  // namespace

GameThemePackage& GameController::GetActiveThemePackage() const
{
    const std::span<GameThemePackage> packages = themePackageSet->GameThemePackages();
    // The cast turns a negative id into a huge number, so this one comparison refuses -1 as well
    // as an id equal to the size.
    if (size_t(activeThemePackageId) >= packages.size())
        throw std::out_of_range(Format("There is no theme package {0}", activeThemePackageId));
    return packages[size_t(activeThemePackageId)];
}

void GameController::OnFirstFrame()
{
    SetUpConsole();
    // Null is already the state, so without the force this call would do nothing.
    SetState(State::Null, true);
    Time::SetScale(1);
    CameraController::Instance()->focusTransform = GrummController::Instance()->m_GrummTransformRoot;

    RecordFirstPlayedDate();
    stats.LoadStats();
    ReadTutorialComplete();
    Log::Info(std::string("Loaded Tutorial Complete state: ") + (m_TutorialComplete ? "true" : "false"));

    UpdateStoreData(true);
    StartRoutine(UpdatePushNotificaitonRegistration(0));
    // Makes the offline indicator that CompleteLoading uses through SetOfflineIndicatorZone, so it
    // has to come before LoadAll is started.
    WatchConnection();

    UI::Instance()->BeginGame();
    SetState(State::Loading);
    StartRoutine(LoadAll());

    StartLocalisation();
    // The cloud's data may hold another value than the one read above, so the flag is read again
    // when it arrives.
    User::Instance()->OnCloudDataDownloaded.Subscribe(this, &GameController::ReadTutorialComplete);
    MessageScreens::MessageManager::Instance()->SetTutorialComplete(m_TutorialComplete);
    SwitchConsoleOff();
}

Routine GameController::LoadAll()
{
    // Both network limits count from here, so the performance detection and the track's loading
    // use up part of them.
    const float start = Time::UnscaledNow();
    const Ref<LoadingScreen> screen = LoadingScreen::Instance();
    screen->ShowMenu();
    screen->ResetLoadingProgress();
    co_yield Wait::Frame();

    Routine detection = DetectPerformance();
    co_yield detection;
    Application::SetTargetFrameRate(kLoadingFrameRate);

    const Callback<float> showProgress(screen.Get(), &LoadingScreen::SetLoadingProgress);
    // Stepped by hand, so that a fault in it ends the loading too.
    Routine track = LoadTrack(GetActiveThemePackage(), YieldTimer::Create(yieldTime), {}, showProgress);
    while (track.Step())
        co_yield track.Current();
    co_yield Wait::Frame();
    co_yield Wait::Frame();

    // StartWentOffline stands last because it also logs: it is asked, and reports going offline,
    // only if there is something to download and the internet is reachable.
    if (!ThemeManager::Instance()->GetThemesToDownload().empty() && IsInternetReachable() && !StartWentOffline(start)) {
        // The deadline is a moment, not a duration. With a start at 2 it is 20; as the check above
        // lets nothing through after 14, the download has about six seconds or more.
        Routine download = DownloadThemesOperation(false, {}, start + kStartDownloadDeadlineSeconds);
        co_yield download;
    }
    ThemeManager::Instance()->LogBundleStates();

    TrolleyManager::Instance()->BootTrolley();
    CharacterManager::Instance()->BootCharacter();
    // Added after both boot calls, so that whatever they put in this queue stands ahead of it. The
    // routine ends here, and the menu waits for the callback.
    AssetBundleManager::Instance()->AddBarrier(kCharacterQueue, {this, [this](const auto&) { CompleteLoading(); }});
}

Routine GameController::LoadTrack(Ref<GameThemePackage> pGameThemePackageToLoad, YieldTimerPtr pTimer,
                                  Callback<> pOnEndlessTrackReady, ProgressReport pOnProgressReport)
{
    // The reference is to the coroutine's own copy of the parameter, which lives as long as the
    // frame does.
    const auto part = [&](size_t index) { return ProgressOfPart(pOnProgressReport, index, kLoadingParts); };
    isLoading = true;
    Report(pOnProgressReport, 0);
    while (!AssetBundleManager::Instance()->AssetBundleManifestObject())
        co_yield Wait::Frame();

    ThemeManager& themes = *ThemeManager::Instance();
    EndlessThemePackage& package = pGameThemePackageToLoad->endlessThemePackage;
    // RestoreTheme asks the theme manager which themes are available, so the manager has to know
    // the themes first.
    themes.Initialise(pGameThemePackageToLoad->GetAllThemes(), pGameThemePackageToLoad->GetThemeAssetBundleData());
    const EndlessThemeDescriptor theme = RestoreTheme(package);
    const ThemeManager::Names names = ThemeManager::GetThemesToLoad(theme, package);

    endlessTrackController = EndlessTrackController::Create(endlessTrackControllerData);
    // Puts the track's origin at z = -40 with the default offset, before anything is built on it.
    // UpdateEndless measures the start line from the same offset.
    endlessTrackController->GetTransform().SetPosition(kForward * endlessTrackOffsetZ);

    // The order matters: assets come out of loaded bundles, the bundles are let go once their
    // assets are out, and the track is built after that. The boss comes last.
    std::vector<Routine> jobs;
    jobs.push_back(themes.LoadThemeBundles(names, kThemesAtATime, part(0)));
    jobs.push_back(themes.LoadThemeBundleAssets(names, kThemesAtATime, ThemeManager::kNoLimit, part(1)));
    jobs.push_back(themes.UnloadThemeBundles(names));
    jobs.push_back(endlessTrackController->Build(package, theme, decorationLevel, pTimer, part(2)));
    jobs.push_back(
        Morwen::Instance()->Load(&pGameThemePackageToLoad->bossThemePackage, decorationLevel, pTimer, part(3)));
    Routine all = RunInTurn(std::move(jobs), pTimer);
    while (all.Step())
        co_yield all.Current();

    // The shaders' part is only opened here, and the whole is then reported as done. The warm-up
    // itself begins in CompleteLoading, behind the menu.
    Report(part(4), 0);
    Report(pOnProgressReport, 1);
    pOnEndlessTrackReady();
}

void GameController::Report(const ProgressReport& onProgress, float progress)
{
    if (onProgress)
        onProgress(progress);
}

void GameController::CompleteLoading()
{
    // Ends the very high rate that LoadAll set for the loading.
    Application::SetTargetFrameRate(PerformanceDetector::Instance()->targetFPS);
    // Cleared before the menu is entered, so that no loading screen is left in the stack beneath
    // it.
    UIScreen::ClearStack();
    MainMenu();
    // The menu is shown first; what it does not draw at once is readied behind it.
    Graphics::WarmUpOverFrames(kMaterialsWarmedAFrame);
    // Still true while MainMenu() runs, so code called by that change of state sees the game as
    // loading.
    isLoading = false;
    UI::Instance()->LoadingEndCallback();
    SetOfflineIndicatorZone(true);
}

}  // namespace grumm
