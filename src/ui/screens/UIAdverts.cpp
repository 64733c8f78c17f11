/*
 * Plays the rewarded advert of the menu's offers with the music paused, then refreshes the main
 * menu's currency bar if it was watched to the end.
 */
#include "presentation/music/MusicBehaviour.h"
#include "services/adverts/GrummAdverts.h"
#include "ui/screens/UI.h"

namespace grumm {

void UI::WatchCallback()
{
    MusicBehaviour::Instance()->PauseMusic(true);
    GrummAdverts::Instance()->DisplayAdvert(GrummAdverts::AdSector::MENU_OFFERS,
                                            [self = Ref(this)](AdvertDisplayResult result) {
                                                // The UI may be gone when the result arrives.
                                                if (self)
                                                    self->WatchVideoCallback(result == AdvertDisplayResult::Complete);
                                            });
}

void UI::WatchVideoCallback(bool completed)
{
    // Resumed for every result, not just a completed advert.
    MusicBehaviour::Instance()->PauseMusic(false);
    if (completed)
        RefreshCurrency("MainMenu", "TopRightBar");
}

}  // namespace grumm
