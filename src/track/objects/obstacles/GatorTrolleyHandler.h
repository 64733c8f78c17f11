#pragma once

#include "game/hero/GrummController.h"

namespace grumm {

// Leans the rider of a trolley towards the hero's lane as he comes near.
class GatorTrolleyHandler : public Component {
    TYPE(GatorTrolleyHandler, Component);

public:
    ENUM(eDirection, Center, Left, Right);

    void ChangeDirection(float laneX);
    // Sits it upright to wait for the hero. It is done too whenever the object is shown, since a pooled rider that
    // comes back would otherwise keep its last lean and never notice the next hero.
    void OnEnabeled();

private:
    void OnActivated() override { OnEnabeled(); }
    void OnFirstFrame() override;
    void OnFrame() override;
    void CharacterActionCallback(GrummController::eAction action);
    bool LeanIfHeroIsNear();

    Ref<AnimationPlayer> m_GatorAnimation;
    eDirection m_Direction = eDirection::Center;
    bool m_InRange = false;
};

}  // namespace grumm
