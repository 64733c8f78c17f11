// The back blocker: while it is shown, the device's back button does nothing.

#include "metagame/tutorial/PurchaseTutorial.h"

#include "game/GameController.h"

namespace grumm {

void PurchaseTutorialBackBlocker::OnActivated()
{
    if (const Ref<GameController> game = GameController::Instance())
        game->BackButtonEnabled = false;
}

void PurchaseTutorialBackBlocker::OnDeactivated()
{
    if (const Ref<GameController> game = GameController::Instance())
        game->BackButtonEnabled = true;
}

}  // namespace grumm
