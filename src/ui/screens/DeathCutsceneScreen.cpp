#include "ui/screens/DeathCutsceneScreen.h"

#include "game/HintManager.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/display/Label.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "ui/screens/MainMenuScreen.h"

namespace grumm {

DESCRIBE(DeathCutsceneScreen)
{
    FIELD(m_HintLabel);
}

void DeathCutsceneScreen::ShowMenu()
{
    Super::ShowMenu();
    // The menu after the results draws its logo, which a run leaves off the graphics device: it goes up while the
    // hero falls, so that it shows whole at once.
    MainMenuScreen::Instance()->PrepareReturn();
    if (m_HintLabel)
        m_HintLabel->SetText(HintManager::Instance()->GetHint());
    CutsceneManager::Instance()->StopCutscene();
    GrummController::Instance()->DeathCutscene();
}

void DeathCutsceneScreen::HideMenu()
{
    CutsceneManager::Instance()->StopCutscene();
    GrummController::Instance()->SetInitialPositionAndRotation(kZero, kNoRotation);
    Super::HideMenu();
}

void DeathCutsceneScreen::OnFrame()
{
    if (IsScreenActive() && !CutsceneManager::Instance()->IsPlaying())
        HideMenu();
}

}  // namespace grumm
