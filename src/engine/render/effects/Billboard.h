#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Turns its object as the main camera is turned, so that a quad or a text on it faces the player.
class Billboard final : public Component {
    TYPE(Billboard, Component);

private:
    void OnLateFrame() override;

    bool m_StaysUpright = false;
};

}  // namespace engine
