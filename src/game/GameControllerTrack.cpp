/*
 * Gets the endless track ready for a run and shows the start line while that goes on.
 * CreateTrackObjectPools fills the pools in slices: in the menu UpdateTrackInitialiser steps it,
 * and once a run is asked for PrepareTrackForEndless finishes it under a larger budget. After that
 * the pool objects are warmed up, the starting pieces are laid and the hero is put in place. The
 * routine, its timer and its progress are members, which lets the work change hands halfway.
 */
#include "game/GameController.h"

#include "bundles/resman/ResMan.h"
#include "endless/states/EndlessState.h"
#include "endless/themes/GameThemePackage.h"
#include "engine/device/Application.h"
#include "game/flow/IntroController.h"
#include "game/hero/GrummController.h"
#include "metagame/missions/MissionManager.h"
#include "track/objects/scenery/StartLine.h"

namespace grumm {

namespace {

// Seconds of pool work in a frame.
constexpr float kMenuBudget = 1.0f / 120;
// About 22 ms against about 8 ms in the menu, so what is left of the pools takes fewer frames.
constexpr float kIntroBudget = 1.0f / 45;

constexpr float kLeastDoorProgress = 0.01f;
constexpr Vec3 kOutOfSight{0, -1000, -1000};
// Frames that PrepareTrackForEndless lets pass between the release of unused assets and its
// completion.
constexpr int kFramesToSettle = 3;

}  // namespace

void GameController::BuildStartLine(const EndlessThemeDescriptor& descriptor)
{
    EndlessThemePackage& package = GetActiveThemePackage().endlessThemePackage;
    const EndlessTheme& theme = descriptor.GetTheme(package);
    const Context& context = descriptor.GetThemeContext(package);
    for (const EndlessSubTheme& subTheme : theme.SubThemes())
        subTheme.PresentTextureReplacements();

    // The menu can be entered many times, so the model of the last visit goes before a new one is
    // made.
    DestroyIntroModel();
    introRoot->SetActive(true);
    introModel = Instantiate(ResMan::Instance()->LoadObjectWithContext<SceneObject>(context, theme.IntroModel()),
                             theme.IntroPos(), FromEuler(theme.IntroRot()), introRoot->GetTransform());
    // The intro model is expected to carry this component; without it the model still stands
    // there, but its ambience is not played.
    if (const Ref<StartLineModelController> startLine = introModel->GetComponent<StartLineModelController>())
        startLine->PlayAmbience(context);
    else
        Log::Error(Format("Expected a StartLineModelController on the intro model: {0} in theme context:{1}",
                          theme.IntroModel(), context.ToString()));
}

void GameController::DestroyIntroModel()
{
    // The member is cleared as the model is destroyed, so a second call finds nothing to do.
    if (introModel)
        Destroy(std::exchange(introModel, {}));
}

// The descriptor is taken by value because the routine lives on after BeginMainMenu, whose own
// descriptor is a local.
Routine GameController::CreateTrackObjectPools(EndlessThemeDescriptor descriptor)
{
    if (isTrackIntitialised)
        co_return;
    trackInitialiserProgress = 0;
    // A member, so that FinishTrackInitialiser can raise the budget of a job that is already
    // running.
    trackYieldTimer = YieldTimer::Create(kMenuBudget);

    Routine update = endlessTrackController->UpdatePoolsForTheme(
        descriptor, true, trackYieldTimer, Callback<float>(this, &GameController::OnPoolProgress));
    while (update.Step())
        co_yield update.Current();
}

// A step backwards is logged but stored all the same.
void GameController::OnPoolProgress(float progress)
{
    if (progress < trackInitialiserProgress)
        Log::Error(Format("[Track] Sanity check failed - did not expect progress report to go backwards! Delta: {0}",
                          progress - trackInitialiserProgress));
    trackInitialiserProgress = progress;
}

void GameController::UpdateTrackInitialiser()
{
    if (!trackInitialiser || trackInitialiser.Step())
        return;
    trackInitialiser = {};
    // Set directly, because isTrackIntitialised stays false until a run has been prepared, and
    // UpdateSleepTimeout would still keep the device awake.
    Application::SetSleepTimeout(Application::kSystemSleepTimeout);
}

Routine GameController::FinishTrackInitialiser(float YieldTime, ProgressReport OnProgress)
{
    if (trackYieldTimer)
        trackYieldTimer->maxProcessTime = YieldTime;
    // What the menu has already done is left out of the progress. If it stopped at 0.6, a pool
    // progress of 0.8 is reported as (0.8 - 0.6) / (1 - 0.6) = 0.5. A start of 1 gives 1 and
    // avoids a division by zero. If the routine had already ended, nothing is reported.
    const float start = trackInitialiserProgress;
    float reported = 0;

    while (trackInitialiser && trackInitialiser.Step()) {
        const float progress = start < 1 ? (trackInitialiserProgress - start) / (1 - start) : 1;
        if (progress < reported)
            Log::Error(Format("Expected total progress to only increase, but it decreased:{0}", progress - reported));
        reported = progress;
        Report(OnProgress, progress);
        co_yield trackInitialiser.Current();
    }
    trackInitialiser = {};
}

// Only the first run pays for the pools; later ones open the doors at once and go straight to the
// starting pieces.
Routine GameController::PrepareTrackForEndless(Callback<> OnComplete, ProgressReport OnProgress)
{
    Application::SetSleepTimeout(Application::kNeverSleep);
    if (isTrackIntitialised) {
        introController->SetDoorMaterialProgress(1);
    } else {
        introController->Animate(true);
        Routine pools = FinishPools(OnProgress);
        co_yield pools;
        // Said again, since UpdateTrackInitialiser hands the device back its own timeout if it is
        // the one that ends the pool routine.
        Application::SetSleepTimeout(Application::kNeverSleep);
        Routine warmUp = WarmUpPools(OnProgress);
        co_yield warmUp;
        introController->Animate(false);
    }

    const auto mode = m_TutorialComplete ? EndlessState::StartMode::NewGame : EndlessState::StartMode::Tutorial;
    endlessTrackController->GetEndlessState()->AddStartingTracks(
        mode, float(MissionManager::Instance()->SpeedLevelIncrease()));
    // Comes after AddStartingTracks, as the hero is placed by the current node. The minus sign
    // puts him before the piece's origin: an offset of 10 gives the origin minus 10 along
    // kForward.
    SetGrummToEndlessCurrentNode(-endlessTrackOffsetZ);

    World::ReleaseUnusedAssets();
    for (int frame = 0; frame < kFramesToSettle; ++frame)
        co_yield Wait::Frame();
    // Set before OnComplete, so that the callback already finds the track ready.
    SetTrackInitialised();
    OnComplete();
}

// The first half of the doors' progress.
Routine GameController::FinishPools(ProgressReport OnProgress)
{
    introController->SetDoorMaterialProgress(kLeastDoorProgress);
    Routine job = FinishTrackInitialiser(kIntroBudget, [doors = introController, OnProgress](float part) {
        // A part of 0.5 sets the doors to 0.26 and reports 0.25; a part of 1 sets 0.51 and reports
        // 0.5.
        doors->SetDoorMaterialProgress(part / 2 + kLeastDoorProgress);
        Report(OnProgress, part / 2);
    });
    co_yield job;
}

// The second half.
Routine GameController::WarmUpPools(ProgressReport OnProgress)
{
    const ProgressReport report = [doors = introController, OnProgress, last = 0.0f](float part) mutable {
        const float progress = part / 2 + 0.5f;
        // The exchange stores the new progress and compares it with the one before. A part of 0.5
        // comes out as 0.75.
        if (progress < std::exchange(last, progress))
            Log::Error("Err");
        doors->SetDoorMaterialProgress(progress);
        Report(OnProgress, progress);
    };
    Routine job = endlessTrackController->Builder()->InitialisePoolObjects(kOutOfSight, false,
                                                                           YieldTimer::Create(yieldTime), report);
    co_yield job;
}

void GameController::SetTrackInitialised()
{
    isTrackIntitialised = true;
    trackInitialiserProgress = 0;
}

// Without a current node the hero stays where he is and an error is logged.
void GameController::SetGrummToEndlessCurrentNode(float pZOffset)
{
    const Ref<TrackNode> node = endlessTrackController->CurrentNode();
    if (!node) {
        Log::Error("Programmer error, Track hasn't been built");
        return;
    }
    const Vec3 start = node->TrackInstance()->GetTransform().Position();
    GrummController::Instance()->SetPositionAndOrientation(start + kForward * pZOffset, true);
}

}  // namespace grumm
