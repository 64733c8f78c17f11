/*
 * Turns lost and regained focus into frozen and running time. OnPause drops repeated reports,
 * holds back a resume under an advert, and raises PauseCallback on a real change;
 * ApplicationPauseCallback leads to Suspend or Resume. Suspend keeps the time scale, and Resume
 * uses it up.
 */
#include "game/GameController.h"

#include "endless/EndlessTrackController.h"
#include "endless/states/ThemeLoadState.h"
#include "engine/input/Input.h"
#include "game/hero/GrummController.h"
#include "services/adverts/GrummAdverts.h"
#include "ui/framework/BackKey.h"
#include "ui/screens/PauseMenu.h"

namespace grumm {

namespace {

// Negative, because 0 is a time scale that can really be saved.
constexpr float kNoTimeScale = -1;

bool IsHeroUnderWay()
{
    const GrummController::eState state = GrummController::Instance()->GrummState();
    return state != GrummController::eState::Stopped && state != GrummController::eState::Damaged;
}

void ShowPauseMenu()
{
    if (const Ref<PauseMenu> menu = PauseMenu::Instance(); !UIScreen::IsScreenInStack(menu))
        menu->ShowMenu();
}

}  // namespace

void GameController::OnPause(bool paused)
{
    // m_Paused stays true here, so the later release still counts as a change. If no pause was
    // recorded, nothing is held.
    if (!paused && GrummAdverts::Instance() && GrummAdverts::Instance()->isTakeoverAdActive()) {
        m_SkipPauseOnNextResume = false;
        m_ResumeHeldForAdvert = m_Paused;
        return;
    }
    m_ResumeHeldForAdvert = false;
    Log::Info(Format("[pause] OnApplicationPause {0}", paused));
    // Focus and pause reports both end up here, and the second of a pair changes nothing. The
    // field is set before the event, so handlers see the new value.
    if (paused != m_Paused) {
        m_Paused = paused;
        Log::Info(Format("[pause] m_Paused = {0}", paused));
        Log::Info("[pause] Calling the pause callbacks");
        PauseCallback.Raise(paused);
    }
    // Cleared after the callbacks, because Resume still reads it.
    if (!paused)
        m_SkipPauseOnNextResume = false;
}

void GameController::ReleaseHeldResume()
{
    // The flag is taken down first, so a second call does nothing. If the advert is still active,
    // OnPause holds the resume again.
    if (std::exchange(m_ResumeHeldForAdvert, false))
        OnPause(false);
}

void GameController::ApplicationPauseCallback(bool paused)
{
    if (paused)
        Suspend();
    else
        Resume();
}

void GameController::Suspend()
{
    m_SystemTime = DateTime::Now();
    if (m_GameState != State::Null)
        stats.SaveStats();
    // A second Suspend without a Resume must not save the 0 set below: the first keeps 1, and it
    // stays 1.
    if (m_OldTimeScale < 0)
        m_OldTimeScale = Time::Scale();
    Log::Info(Format("[pause] PAUSE: m_OldTimeScale = {0}", m_OldTimeScale));

    if (!m_SkipPauseOnNextResume && m_GameState == State::Endless && IsHeroUnderWay())
        Time::SetScale(0);
}

void GameController::Resume()
{
    Log::Info(Format("[pause] System Resume Delay = {0} Minutes", (DateTime::Now() - m_SystemTime).TotalMinutes()));
    Log::Info(Format("[pause][HACK] Skip flag state: {0}", m_SkipPauseOnNextResume));
    RunCount = 0;

    // The pause menu brings the time scale back by itself. A 0 that was kept for later would freeze a menu.
    const float saved = std::exchange(m_OldTimeScale, kNoTimeScale);
    if (ResumesToPauseMenu()) {
        ShowPauseMenu();
    } else if (saved >= 0) {
        Time::SetScale(saved);
        Log::Info(Format("[pause] UNPAUSE ApplicationPauseCallback OldTimeScale = {0}", saved));
    }
    Log::Info(Format("[pause] UNPAUSE ApplicationPauseCallback TimeScale = {0}", Time::Scale()));
}

bool GameController::ResumesToPauseMenu() const
{
    // The IsInRun test also guards the next line, as endlessTrackController is empty until loading
    // has made it.
    if (m_SkipPauseOnNextResume || !IsInRun() || !IsHeroUnderWay())
        return false;
    const Ref<ThemeLoadState>& themeLoad = endlessTrackController->GetThemeLoadState();
    return !themeLoad || !themeLoad->IsPauseScreenBlocked();
}

Callback<> GameController::BackButtonFN()
{
    return BackKey::Route();
}

void GameController::SetBackButtonFN(Callback<> route)
{
    BackKey::SetRoute(std::move(route));
}

void GameController::UpdateBackKey() const
{
    if (BackButtonEnabled && Input::WasReleased(Key::Escape))
        BackButtonFN()();
}

}  // namespace grumm
