#include "ui/screens/DeathCutsceneScreen.h"

#include "game/HintManager.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/display/Label.h"
#include "presentation/cutscenes/CutsceneManager.h"

namespace grumm {

DESCRIBE(DeathCutsceneScreen)
{
    FIELD(m_HintLabel);
}

void DeathCutsceneScreen::ShowMenu()
{
    Super::ShowMenu();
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
