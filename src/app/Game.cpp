#include "app/Game.h"

#include "engine/assets/Scenes.h"
#include "engine/device/Prefs.h"

namespace grumm {

Game::Game()
{
    Scenes::LoadNow(0);
}

Game::~Game()
{
    m_World->NotifyQuit();
    // Once before the world is taken apart, so that no mishap there can cost progress, and once for what that stores.
    Prefs::Save();
    m_World.reset();
    Prefs::Save();
}

}  // namespace grumm
