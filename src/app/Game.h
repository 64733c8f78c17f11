#pragma once

#include "Prelude.h"

#include <optional>

namespace grumm {

// One life of the game, from its first scene to the last save, on whichever host is there.
class Game {
public:
    // Throws when the packed data has no first scene.
    Game();
    // Runs the quit hooks, and saves.
    ~Game();

    World& GetWorld() { return *m_World; }

private:
    std::optional<World> m_World{std::in_place};
};

}  // namespace grumm
