/*
 * Pick-up events drive the gauge panel: a start boost or score boost adds to its count for the run
 * and opens the panel, which refreshes both rows of marks. OnFrame closes it once the countdown is
 * spent and no start boost runs. The counts go back to zero when the Intro state begins, and the
 * marks follow the next time the panel opens.
 */
#include "game/pickups/boosts/BoostStartUIController.h"

#include "game/pickups/PickupManager.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/tween/Tweens.h"
#include "metagame/missions/MissionManager.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {
namespace {

bool IsRunning(ePickups kind)
{
    return PickupManager::Instance()->IsPickupEnabled(kind);
}

// Marks are numbered from 1. With used at 2, the first mark is left as it is, the second pops in
// if it was hidden, and the third is hidden. Because lower marks are not touched, the count has to
// rise one at a time. With used at 0 the whole row is hidden, and a count beyond the row changes
// nothing.
void RefreshRow(std::span<const Ref<SceneObject>> marks, int used)
{
    for (int number = 1; const Ref<SceneObject>& mark : marks) {
        if (number == used && !mark->IsActiveSelf()) {
            mark->GetTransform().Child(0).GetComponent<TweenScale>()->Replay();
            mark->SetActive(true);
        } else if (number > used) {
            mark->SetActive(false);
        }
        ++number;
    }
}

}  // namespace

DESCRIBE(BoostStartUIController)
{
    FIELD(m_PowerupTime);
    FIELD(m_BoostStartGuages);
    FIELD(m_BoostScoreGuages);
}

void BoostStartUIController::OnFirstFrame()
{
    m_BoostPanelGauge = UIScreen::GetPanel("BoostStartGauge")->GetObject();
    // Needs the panel object found above, since SetState switches it on or off.
    SetState(PanelState::Inactive);
    GameController::Instance()->OnDidBeginState.Subscribe(this, &BoostStartUIController::OnDidBeginState);
    for (const ePickups kind : {ePickups::BoostStart, ePickups::BoostScore})
        PickupManager::Instance()->AddPickupEventDelegate(kind, {this, &BoostStartUIController::OnPickupChanged});
}

void BoostStartUIController::OnFrame()
{
    if (panelState != PanelState::Panel)
        return;
    m_SelectabilityCountdown -= Time::Delta();
    // A start boost does not set the countdown, so it is the running pick-up that holds the panel
    // open.
    if (m_SelectabilityCountdown <= 0 && !IsRunning(ePickups::BoostStart))
        SetState(PanelState::Inactive);
}

void BoostStartUIController::OnDidBeginState(GameController::State, GameController::State next)
{
    if (next == GameController::State::Intro)
        m_BoostsStartUsedThisRun = m_BoostsScoreUsedThisRun = 0;
}

void BoostStartUIController::SetState(PanelState state)
{
    panelState = state;
    if (state == PanelState::Panel) {
        // Both rows are brought up to date before the panel is shown, whichever boost opened it.
        UpdateBoostStartPanelGauge();
        UpdateBoostScorePanelGauge();
    } else {
        m_SelectabilityCountdown = 0;
    }
    m_BoostPanelGauge->SetActive(state == PanelState::Panel);
}

void BoostStartUIController::OnPickupChanged(ePickups kind, bool active)
{
    if (active && kind == ePickups::BoostStart)
        TriggerBoostStartCallback();
    else if (active && kind == ePickups::BoostScore)
        TriggerBoostScoreCallback();
    else if (!IsRunning(ePickups::BoostStart) && !IsRunning(ePickups::BoostScore))
        SetState(PanelState::Inactive);
}

void BoostStartUIController::TriggerBoostStartCallback()
{
    ++m_BoostsStartUsedThisRun;
    SetState(PanelState::Panel);
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_boostStart);
}

void BoostStartUIController::TriggerBoostScoreCallback()
{
    // Entering Panel leaves the countdown alone, while Inactive clears it. A second score boost
    // starts the time afresh.
    m_SelectabilityCountdown = m_PowerupTime;
    ++m_BoostsScoreUsedThisRun;
    SetState(PanelState::Panel);
    HUDEndlessPage::Instance()->ActivateScoreBoost();
}

void BoostStartUIController::UpdateBoostStartPanelGauge() const
{
    RefreshRow(m_BoostStartGuages, m_BoostsStartUsedThisRun);
}

void BoostStartUIController::UpdateBoostScorePanelGauge() const
{
    RefreshRow(m_BoostScoreGuages, m_BoostsScoreUsedThisRun);
}

DESCRIBE(BoostStartOverlay) {}

}  // namespace grumm
