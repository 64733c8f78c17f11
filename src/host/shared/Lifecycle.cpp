/*
 * Tells the world of pause and focus, in opposite orders for losing and regaining it.
 */
#include "host/shared/Lifecycle.h"

#include "engine/core/Host.h"
#include "engine/device/Prefs.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/World.h"

namespace engine {

void ChangeFocus(World& world, bool focused)
{
    if (focused) {
        world.NotifyPause(false);
        world.NotifyFocus(true);
        return;
    }
    Host::Get<InputFeed>().ReleaseAll();
    world.NotifyFocus(false);
    world.NotifyPause(true);
    // Comes last, to include what the notices above made the game store.
    Prefs::Save();
}

}  // namespace engine
