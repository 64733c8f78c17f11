#pragma once

namespace engine {

class World;

// What every host does when the game loses or regains the player's attention. Without focus the game is paused: the
// host runs no frames, and what the game has stored is saved, since it may never be resumed.
void ChangeFocus(World& world, bool focused);

}  // namespace engine
