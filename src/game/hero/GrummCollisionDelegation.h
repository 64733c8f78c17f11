#pragma once

#include "Prelude.h"
#include "engine/physics/Collider.h"

namespace grumm {

// On the hero's trigger volume: he judges whatever enters it as if he had run into it.
class GrummCollisionDelegation : public Component {
    TYPE(GrummCollisionDelegation, Component);

    void OnTriggerEnter(const Ref<Collider>& other);
};

}  // namespace grumm
