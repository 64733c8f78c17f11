/*
 * Starts the game by pre-allocating memory and then loading the race track scene, either straight
 * away on the first frame or once the debug window has been closed.
 */
#include "game/flow/LandingSceneController.h"

#include "base/performance/PreAllocateComponent.h"
#include "engine/assets/Scenes.h"
#include "engine/device/Prefs.h"
#include "profile/settings/SettingKeys.h"

namespace grumm {

DESCRIBE(LandingSceneController)
{
    FIELD(showDebugPreallocateMenu);
    FIELD(raceTrackSceneIndex);
}

void LandingSceneController::LoadNextLevel() const
{
    Scenes::Load(raceTrackSceneIndex);
}

void LandingSceneController::OnCreated()
{
    m_PreAllocate = GetComponent<PreAllocateComponent>();
}

void LandingSceneController::OnFirstFrame()
{
    if (showDebugPreallocateMenu) {
        // The load is left to OnDebugWindowClosed, so returning here keeps the scene from being
        // replaced while the window is still open.
        m_PreAllocate->ShowDebugWindow({this, &LandingSceneController::OnDebugWindowClosed});
        return;
    }
    m_PreAllocate->Preallocate(true);
    LoadNextLevel();
}

void LandingSceneController::OnDebugWindowClosed() const
{
    const int megabytes = m_PreAllocate->m_PreallocMegabytes;
    Log::Info(Format("Pre-allocated megabytes: {0}", megabytes));
    Prefs::Set(keys::kPreAllocatedMegabytes, megabytes);
    LoadNextLevel();
}

}  // namespace grumm
