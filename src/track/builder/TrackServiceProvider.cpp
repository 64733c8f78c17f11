/*
 * Holds one game reference for the whole program, which Supply replaces and Current copies out.
 */
#include "track/builder/TrackServiceProvider.h"

namespace grumm {

namespace {
Static<Ref<ITrackGame>> s_Game;
}

Ref<ITrackGame> ITrackGame::Current()
{
    return *s_Game;
}

void ITrackGame::Supply(Ref<ITrackGame> game)
{
    *s_Game = std::move(game);
}

}  // namespace grumm
