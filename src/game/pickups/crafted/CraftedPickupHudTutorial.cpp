#include "game/pickups/crafted/CraftedPickupHudTutorial.h"

#include "base/scene/Generic.h"
#include "crafting/GrummCraftablePickup.h"
#include "game/GameController.h"
#include "game/pickups/PickupManager.h"
#include "game/pickups/crafted/CraftedPickupController.h"
#include "game/pickups/crafted/CraftedPickupHud.h"
#include "game/pickups/crafted/CraftedPickupHudTile.h"
#include "kits/widgets/core/Panel.h"
#include "ui/screens/UI.h"

namespace grumm {

DESCRIBE(CraftedPickupHudTutorial)
{
    FIELD(m_TutorialPickup);
    FIELD(m_Hud);
    FIELD(m_TutorialFadeOut);
    FIELD(m_ShowTutorialNextRun);
}

void CraftedPickupHudTutorial::OnFirstFrame()
{
    m_Hud->OnHudDidTransitionIn.Subscribe(this, &CraftedPickupHudTutorial::OnHudDidTransitionIn);
    GameController::Instance()->OnRunWillEnd.Subscribe(this, &CraftedPickupHudTutorial::OnRunWillEnd);
}

void CraftedPickupHudTutorial::OnHudDidTransitionIn()
{
    // The tile of a power-up that the player lacks has no button, and time would stand still for good.
    if (m_ShowTutorialNextRun && CraftedPickupController::Instance()->GetPickupQuantity(*m_TutorialPickup) > 0)
        StartRoutine(AskForPress(m_Hud->GetPickupTile(m_TutorialPickup)));
}

Routine CraftedPickupHudTutorial::AskForPress(Ref<CraftedPickupHudTile> tile)
{
    const ePickups target = tile->Kind();
    m_RunHasEnded = false;
    Time::SetScale(0);
    m_TutorialFadeOut->GetObject().SetActive(true);
    const Ref<CraftedPickupHudTile> standIn = tile->CreateStandIn(m_TutorialFadeOut->GetTransform());
    Generic::ForceLayer(standIn, m_TutorialFadeOut->GetObject().Layer());

    // A run left or started again from the pause menu ends the lesson unlearnt; the next run gives it again.
    bool wasPaused = false;
    while (!m_RunHasEnded && tile && !PickupManager::Instance()->IsPickupEnabled(target)) {
        const bool isPaused = UI::Instance()->IsPaused();
        // The end of a pause gives time back; the lesson holds it still until the tile is pressed.
        if (wasPaused && !isPaused)
            Time::SetScale(0);
        wasPaused = isPaused;
        // The pause menu dims the whole run, so the lesson's shade, its prompt and its lit tile make way for it and
        // for the count down to going on, which stands where the prompt does.
        m_TutorialFadeOut->GetObject().SetActive(!isPaused);
        co_yield Wait::Frame();
    }

    Destroy(standIn->GetObject());
    m_TutorialFadeOut->GetObject().SetActive(false);
    // What ends a run sets the time going again itself.
    if (m_RunHasEnded)
        co_return;
    Time::SetScale(1);
    if (tile)
        m_ShowTutorialNextRun = false;
}

}  // namespace grumm
