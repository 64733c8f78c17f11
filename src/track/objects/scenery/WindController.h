#pragma once

#include "game/GameController.h"

namespace grumm {

// Sways the foliage in gusts, one way in the menu and another during a run.
class WindController : public Component {
    TYPE(WindController, Component);

public:
    Vec3 ActiveWindDirection() const { return Lerp(m_StartDirection, m_TargetDirection, m_Blend); }
    // Animated, it turns within a second.
    void SetActiveWindDirection(Vec3 pWindDirection, bool pAnimate);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDidBeginState(GameController::State oldState, GameController::State newState);

    float windTimeScale = 1;
    Curve windStrength;
    Vec3 windDirectionGame{0};
    Vec3 windDirectionMainMenu{0};

    Vec3 m_StartDirection{0};
    Vec3 m_TargetDirection{0};
    float m_Blend = 0;
    float m_WindTime = 0;
};

}  // namespace grumm
