#pragma once

#include "Prelude.h"

// Components that switch other objects on and off without code. Times are scaled seconds.
namespace grumm {

// After each delay, toggles its target a number of times in quick succession.
class GenericFlicker : public Component {
    TYPE(GenericFlicker, Component);

public:
    enum class STATE { DELAY, FLICKER };

    float _flickerDelayTime = 0;
    float _flickerToggleTime = 0;
    int _flickerToggleCount = 0;
    Ref<SceneObject> _target;

private:
    void OnFrame() override;
    void Toggle();

    STATE m_State = STATE::DELAY;
    float m_Timer = 0;
    int m_Toggles = 0;
};

// Each activation switches all its targets on, by a chance, or else off.
class RandomEnable : public Component {
    TYPE(RandomEnable, Component);

public:
    float enableChance = 1;
    std::vector<Ref<SceneObject>> targets;

private:
    void OnActivated() override;
};

// Shows its target for a moment after each random wait.
class RandomFlash : public Component {
    TYPE(RandomFlash, Component);

public:
    float minTime = 1;
    float maxTime = 3;
    float duration = 0.1f;
    Ref<SceneObject> target;

private:
    void OnActivated() override { DrawCountdown(); }
    void OnFrame() override;
    void DrawCountdown();

    float m_Countdown = 0;
};

}  // namespace grumm
