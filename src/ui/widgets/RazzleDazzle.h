#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Lets one of its sparkles twinkle now and then. Each has an alpha, a rotation and a scale tween. Its times pass by one
// physics step a frame.
class RazzleDazzle : public Component {
    TYPE(RazzleDazzle, Component);

public:
    ENUM(EState, kWait, kFadeIn, kFadeOut, Count);

    EState State() const { return _state; }
    void SetState(EState state);
    // Makes all sparkles invisible.
    void ResetRazzleDazzle();
    void OnStart() { ResetRazzleDazzle(); }

    // While active it pulses with the scale tween on its object, and the button that it lies in is off.
    void SetActive(bool active);
    void SetActiveTrueCallback() { SetActive(true); }

private:
    void OnActivated() override;
    void OnFrame() override;
    // These give the seconds that the phase lasts.
    float FadeIn();
    float FadeOut();

    std::vector<Ref<Sprite>> m_sparkles;
    float m_StartMinTime = 2;
    float m_StartMaxTime = 5;
    float minTime = 2;
    float maxTime = 5;

    EState _state = EState::kWait;
    float _stateTimeRemain = 0;
    Ref<Sprite> _currentSparkle;
};

}  // namespace grumm
