/*
 * Changes sub-themes as a chain of coroutine steps. Step drives the routine of Run, which waits a
 * frame, has PlanSteps list the work, runs the list in order and then tells the controller which
 * theme is loaded. Named logs a step while it runs, and Paced decides how often it hands the frame
 * back. The steps share one yield timer, whose real-time state picks both the pace and the limits.
 * ChangeThemeFrontEndOperation wraps the same change for the menus: it finishes the track first,
 * and sets out the pool objects afterwards.
 */
#include "endless/themes/ChangeThemeOperation.h"

#include "debugconsole/Starwick.h"
#include "endless/EndlessTrackController.h"
#include "endless/states/EndlessState.h"
#include "endless/themes/GameThemePackage.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/scene/World.h"
#include "game/GameController.h"
#include "presentation/camera/CameraController.h"

namespace grumm {

namespace {

constexpr int kNoLimit = ThemeManager::kNoLimit;
constexpr float kFrontEndSlice = 0.5f;
constexpr Vec3 kOutOfSight{0, -1000, -1000};

}  // namespace

// Run works on this object's members, so m_Job is declared after them: they are ready when it is
// made, and it is destroyed before them.
ChangeThemeOperation::ChangeThemeOperation(EndlessThemeDescriptor unloadTheme, EndlessThemeDescriptor loadTheme,
                                           Ref<EndlessThemePackage> package, Ref<EndlessTrackController> controller,
                                           YieldTimerPtr timer, Callback<> onJudderFinished,
                                           int realtimeMaxResourcesUnloadPerFrame)
    : m_UnloadTheme(unloadTheme), m_LoadTheme(loadTheme), m_ThemePackage(std::move(package)),
      m_Controller(std::move(controller)), m_YieldTimer(std::move(timer)),
      m_OnJudderFinished(std::move(onJudderFinished)),
      m_RealtimeMaxResourcesUnloadPerFrame(realtimeMaxResourcesUnloadPerFrame), m_Job(Run())
{
}

bool ChangeThemeOperation::Step()
{
    // A finished routine is dropped at once, so that a further call gives false without stepping
    // it again.
    if (m_Job && !m_Job.Step())
        m_Job = {};
    return bool(m_Job);
}

void ChangeThemeOperation::DebugLog(std::string_view message)
{
    Starwick::Log(message);
}

Routine ChangeThemeOperation::Run()
{
    co_yield Wait::Frame();
    DebugLog(Format("LoadJob Unload:{0} Load:{1} ", m_UnloadTheme.GetThemeContext(*m_ThemePackage),
                    m_LoadTheme.GetThemeContext(*m_ThemePackage)));
    std::vector<Routine> steps = PlanSteps();
    for (Routine& step : steps)
        co_yield step;
    // Comes last, so that the controller hears of the new theme only when the whole list has run.
    m_Controller->SetLoadedTheme(m_LoadTheme);
}

// The new matrices are loaded before the old ones go, so that those which both use stay.
std::vector<Routine> ChangeThemeOperation::PlanSteps()
{
    const auto [load, unload] = ThemeManager::GetThemesToLoadAndUnload(m_UnloadTheme, m_LoadTheme, *m_ThemePackage);
    // Throws for a transition, whose indices are -1, so the theme to load has to be a real
    // sub-theme. That shows here, before a step has been made.
    EndlessSubTheme& entered = m_LoadTheme.GetSubTheme(*m_ThemePackage);

    std::vector<Routine> steps;
    const auto add = [&](std::string name, Routine step) { steps.push_back(Named(std::move(name), std::move(step))); };
    add("Unload previous theme's textures", UnloadTextures());
    add("Unloading previous theme assets", UnloadAssets(unload));
    add("Loading next theme bundles", LoadBundles(load));
    add("LoadThemeAssets from bundle", LoadAssets(load));
    add("Unloading previous theme bundles",
        Paced(ThemeManager::Instance()->UnloadThemeBundles(load), Pace::EveryStepInRealtime));
    // Goes in without Named, so the job logger has no entry for this step.
    steps.push_back(LoadLayerMatrices());
    add("Replacing textures", Paced(entered.ApplyTextureReplacements(m_YieldTimer), Pace::AsItAsks));
    add("UnLoad Layer Matrices for previous theme",
        Paced(m_Controller->UnloadLayerMatricesForTheme(m_UnloadTheme, m_YieldTimer), Pace::AsItAsks));
    add("Updating pools for theme", UpdatePools());
    return steps;
}

// The name is on the logger's stack just as long as the step runs, including the frames in which
// it waits.
Routine ChangeThemeOperation::Named(std::string name, Routine step)
{
    m_JobLogger.PushJobStarted(name);
    co_yield step;
    m_JobLogger.PopJobFinished();
}

// Steps the job to its end and passes its waits on according to the pace. For a job that yields
// five times, EveryStep and AsItAsks both yield five times, but only EveryStep forces the timer
// first. EveryStepInRealtime does as EveryStep does in real time, and otherwise runs all five
// within the frame.
Routine ChangeThemeOperation::Paced(Routine job, Pace pace)
{
    while (job.Step()) {
        // Asked anew at each step, so a timer that changes its state takes effect in the middle of
        // a job. The wait that the job asked for is passed over here.
        if (pace == Pace::EveryStepInRealtime && !m_YieldTimer->IsRealtime())
            continue;
        if (pace != Pace::AsItAsks)
            m_YieldTimer->ForceYield();
        co_yield job.Current();
        // The timer has to hear of the resumption before the job's next step, which may ask it
        // whether to yield.
        m_YieldTimer->ResumedFromYield();
    }
}

Routine ChangeThemeOperation::UnloadTextures()
{
    // The replaced textures are remembered by sub-theme, not by variant. From the main variant of
    // a sub-theme to its alternate one they therefore stay.
    if (m_UnloadTheme.IsSameSubTheme(m_LoadTheme))
        co_return;
    Routine job =
        Paced(m_UnloadTheme.GetSubTheme(*m_ThemePackage).UnloadTextureReplacements(m_YieldTimer), Pace::AsItAsks);
    co_yield job;
}

Routine ChangeThemeOperation::UnloadAssets(ThemeManager::Names themes)
{
    for (const std::string& name : themes) {
        DebugLog("Unloading assets for " + name);
        ThemeManager& manager = *ThemeManager::Instance();
        // Out of real time the unload runs within the frame, so the wait for a load under way is taken here.
        while (manager.GetThemeState(name)->AreAssetsLoading()) {
            m_YieldTimer->ForceYield();
            co_yield Wait::Frame();
            m_YieldTimer->ResumedFromYield();
        }
        // Worked out for each theme in turn, so a timer that leaves real time halfway lifts the
        // limit for the themes still to come.
        const int limit = Limit(m_RealtimeMaxResourcesUnloadPerFrame, kNoLimit);
        Routine job =
            Paced(manager.UnloadThemeStateAssets(*manager.GetThemeState(name), limit), Pace::EveryStepInRealtime);
        co_yield job;
    }
}

Routine ChangeThemeOperation::LoadBundles(ThemeManager::Names themes)
{
    Routine job = Paced(ThemeManager::Instance()->LoadThemeBundles(themes, Limit(1, kNoLimit)), Pace::EveryStep);
    co_yield job;
}

Routine ChangeThemeOperation::LoadAssets(ThemeManager::Names themes)
{
    DebugLog("Loading assets for themes " + Join(themes, ","));
    // The two limits are 1 and 1 in real time, and 2 and none otherwise.
    Routine job = Paced(ThemeManager::Instance()->LoadThemeBundleAssets(themes, Limit(1, 2), Limit(1, kNoLimit)),
                        Pace::EveryStep);
    co_yield job;
}

Routine ChangeThemeOperation::LoadLayerMatrices()
{
    // Called as this step begins, not when the operation ends: the bundles and assets are done by
    // now, while matrices, textures and pools are still to come.
    m_OnJudderFinished();
    DebugLog("Load Layer Matrices for theme");
    Routine job = Paced(m_Controller->LoadLayerMatricesForTheme(m_LoadTheme, m_YieldTimer), Pace::AsItAsks);
    co_yield job;
}

// Pools are for the contexts of one sub-theme: even its sibling needs new ones.
Routine ChangeThemeOperation::UpdatePools()
{
    // A change of variant alone keeps its pools, and also skips the release of unused assets
    // below.
    if (m_UnloadTheme.IsSameSubTheme(m_LoadTheme))
        co_return;
    Routine job = Paced(m_Controller->UpdatePoolsForTheme(m_LoadTheme, false, m_YieldTimer), Pace::AsItAsks);
    co_yield job;
    // Without this a long run would keep a copy of every theme it has passed through: each visit loads its own.
    World::ReleaseUnusedAssets();
}

// Needs a game controller with an active theme package and a track controller. It keeps the device
// awake from its second frame until the menu is back.
Routine ChangeThemeFrontEndOperation(EndlessThemeDescriptor loadTheme)
{
    co_yield Wait::Frame();
    const Ref<GameController> game = GameController::Instance();
    const Ref<EndlessThemePackage> package = game->GetActiveThemePackage().endlessThemePackage;
    // Has to be read before the new theme is saved, or the theme to unload would be taken from the
    // new save.
    const EndlessThemeDescriptor unloadTheme = EndlessState::GetRunnableSavedTheme(*game->endlessTrackController);
    EndlessState::SaveTheme(loadTheme);
    Application::SetSleepTimeout(Application::kNeverSleep);

    Routine finishPools = game->FinishTrackInitialiser(kFrontEndSlice);
    co_yield finishPools;
    game->SetTrackInitialised();
    game->DestroyIntroModel();

    const YieldTimerPtr timer = YieldTimer::Create(kFrontEndSlice);
    // Lives in this routine's frame, and so lasts through all the yields below. The unload has no
    // limit here even when the timer is in real time.
    ChangeThemeOperation change(unloadTheme, loadTheme, package, game->endlessTrackController, timer, {}, kNoLimit);
    while (change.Step()) {
        timer->ForceYield();
        co_yield change.Current();
        timer->ResumedFromYield();
    }
    // Waits for the change to be over, since its last step may have updated the pools.
    Routine present = game->endlessTrackController->Builder()->InitialisePoolObjects(kOutOfSight, false, timer);
    while (present.Step()) {
        co_yield present.Current();
        timer->ResumedFromYield();
    }

    game->MainMenu(true);
    Application::SetSleepTimeout(Application::kSystemSleepTimeout);
    CameraController::Instance()->BeginUse("FollowCutscene", false);
}

}  // namespace grumm
