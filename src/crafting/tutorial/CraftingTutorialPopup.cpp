/*
 * Invites the player into the workshop through the message manager, which can hold the invitation
 * back until it applies, and opens the crafting page on acceptance.
 */
#include "crafting/tutorial/CraftingTutorialPopup.h"

#include "crafting/screens/CraftingPage.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "game/GameController.h"
#include "services/messages/MessageManager.h"

namespace grumm {

DESCRIBE(CraftingTutorialPopup)
{
    METHOD(OpenCrafting);
}

void CraftingTutorialPopup::CreateMessage()
{
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage(kMessageType);
}

bool CraftingTutorialPopup::ReadyToDisplayMessage()
{
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    // The index leaves 0 only when the first stage is completed, so an abandoned welcome can be
    // offered again.
    return GameController::Instance()->tutorialComplete() && tutorial && !tutorial->TutorialComplete() &&
           tutorial->CurrentStage() <= 0;
}

void CraftingTutorialPopup::OpenCrafting()
{
    HideMenu();
    CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Crafting);
}

}  // namespace grumm
