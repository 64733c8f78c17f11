#pragma once

#include "game/GameController.h"
#include "game/pickups/ePickups.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

// Shows the panel "BoostStartGauge" during a start boost and for a moment after a score boost. Each has a row of marks
// there, of which one more pops in with each use in a run.
class BoostStartUIController : public SingletonComponent<BoostStartUIController> {
    TYPE(BoostStartUIController, SingletonComponent<BoostStartUIController>);

public:
    ENUM(PanelState, Inactive, Panel);

    void SetState(PanelState state);
    void OnPickupChanged(ePickups kind, bool active);
    void TriggerBoostStartCallback();
    void TriggerBoostScoreCallback();
    void UpdateBoostStartPanelGauge() const;
    void UpdateBoostScorePanelGauge() const;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDidBeginState(GameController::State previous, GameController::State next);

    float m_PowerupTime = 2;
    std::vector<Ref<SceneObject>> m_BoostStartGuages;  // the first child of each has the TweenScale that pops it
    std::vector<Ref<SceneObject>> m_BoostScoreGuages;

    Ref<SceneObject> m_BoostPanelGauge;
    PanelState panelState = PanelState::Inactive;
    float m_SelectabilityCountdown = 0;
    int m_BoostsStartUsedThisRun = 0;
    int m_BoostsScoreUsedThisRun = 0;
};

// The screen of the gauge panel.
class BoostStartOverlay : public UIScreen {
    TYPE(BoostStartOverlay, UIScreen);

public:
    std::string_view ScreenName() const override { return "BoostStartGauge"; }
};

}  // namespace grumm
