#pragma once

#include "Prelude.h"
#include "base/JobStackLogger.h"
#include "bundles/YieldTimer.h"
#include "endless/themes/ThemeManager.h"

namespace grumm {

class EndlessTrackController;

// Swaps all that depends on the sub-theme: textures, bundled assets, layer matrices and pools. With a real-time timer
// it is spread so thin that the hero can keep running; its owner may lengthen the timer's slice at any time.
class ChangeThemeOperation : public Tracked {
public:
    // `onJudderFinished` is called when the part that can cost frames is over.
    ChangeThemeOperation(EndlessThemeDescriptor unloadTheme, EndlessThemeDescriptor loadTheme,
                         Ref<EndlessThemePackage> package, Ref<EndlessTrackController> controller, YieldTimerPtr timer,
                         Callback<> onJudderFinished, int realtimeMaxResourcesUnloadPerFrame);
    ChangeThemeOperation(const ChangeThemeOperation&) = delete;

    // Once a frame, until it gives false.
    bool Step();
    Wait Current() const { return m_Job.Current(); }
    // Empty between the named steps.
    std::string PeekTopJobDescription() const { return m_JobLogger.PeekTopJob(); }
    static void DebugLog(std::string_view message);

private:
    // When a step hands the frame back.
    enum class Pace { AsItAsks, EveryStep, EveryStepInRealtime };

    Routine Run();
    std::vector<Routine> PlanSteps();
    Routine Named(std::string name, Routine step);
    Routine Paced(Routine job, Pace pace);
    Routine UnloadTextures();
    Routine UnloadAssets(ThemeManager::Names themes);
    Routine LoadBundles(ThemeManager::Names themes);
    Routine LoadAssets(ThemeManager::Names themes);
    Routine LoadLayerMatrices();
    Routine UpdatePools();
    int Limit(int inRealtime, int otherwise) const { return m_YieldTimer->IsRealtime() ? inRealtime : otherwise; }

    EndlessThemeDescriptor m_UnloadTheme;
    EndlessThemeDescriptor m_LoadTheme;
    Ref<EndlessThemePackage> m_ThemePackage;
    Ref<EndlessTrackController> m_Controller;
    YieldTimerPtr m_YieldTimer;
    Callback<> m_OnJudderFinished;
    int m_RealtimeMaxResourcesUnloadPerFrame;
    JobStackLogger m_JobLogger;
    Routine m_Job;
};

// Changes from the saved theme to another behind a loading screen, saves that, and ends on the main menu.
Routine ChangeThemeFrontEndOperation(EndlessThemeDescriptor loadTheme);

}  // namespace grumm
