#pragma once

#include "Prelude.h"

namespace grumm::sim {

// A world that holds one template alone, in daylight, with a camera that takes all of it in. A template that brings a
// camera of its own is seen through that.
class Stage {
public:
    // At a `turn` of 0 degrees the camera looks along +Z, as the player does. Throws when there is no such template.
    Stage(const std::string& asset, float turn);

    World& GetWorld() { return m_World; }

private:
    World m_World;
};

}  // namespace grumm::sim
