#pragma once

#include "Prelude.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/physics/Collider.h"

namespace grumm {

// Plays a clip on another object when something enters this one's trigger, and then that object's usual clip again.
class AnimationTrigger : public Component {
    TYPE(AnimationTrigger, Component);

    void OnTriggerEnter(const Ref<Collider>& other);

    Ref<AnimationPlayer> target;
    std::string triggerAnim;
    std::string defaultAnim;
    float fadeLength = 1;  // seconds
};

}  // namespace grumm
