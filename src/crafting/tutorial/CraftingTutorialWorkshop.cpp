// What the rest of the workshop asks of the crafting tutorial: the drag, the craft button, a reset, the continue.

#include "crafting/tutorial/CraftingTutorial.h"

#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingTable.h"
#include "crafting/GrummInventoryDisplay.h"
#include "crafting/screens/CraftingPage.h"
#include "engine/math/Random.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

using StageType = CraftingTutorial::StageType;
using TutorialStage = CraftingTutorial::TutorialStage;

}  // namespace

// Only clears the highlight out of the way; the stage itself ends when its message reaches
// ProcessMessage.
void CraftingTutorial::CraftButtonPressed()
{
    if (m_CurrentStage >= std::ssize(m_TutorialStages))
        return;
    const TutorialStage& stage = m_TutorialStages[m_CurrentStage];
    if (stage.Type != StageType::ButtonHighlight)
        return;
    if (stage.HideOriginalOnComplete && stage.BlackoutHighlightTarget)
        stage.BlackoutHighlightTarget->SetActive(false);
    HideHighlight();
}

// Null sets no limit on the type, both after the tutorial and in stages without a placement.
// Whether a drag may start at all is CanDrag's answer.
Ref<Quillwort::Crafting::Craftable> CraftingTutorial::GetCurrentRequiredType()
{
    if (TutorialComplete() || m_CurrentStage >= std::ssize(m_TutorialStages))
        return nullptr;
    const TutorialStage& stage = m_TutorialStages[m_CurrentStage];
    return stage.Type == StageType::PlaceIngredients ? stage.Craftable : nullptr;
}

// While the tutorial is incomplete, dragging is allowed only in a placement stage; with no stages
// loaded the answer is no.
bool CraftingTutorial::CanDrag()
{
    return TutorialComplete() || (m_CurrentStage < std::ssize(m_TutorialStages) &&
                                  m_TutorialStages[m_CurrentStage].Type == StageType::PlaceIngredients);
}

void CraftingTutorial::_OnTileDragStarted(const Ref<GrummCraftableTile>&)
{
    // The copy lies over the tile being dragged, so it goes at once. The stage stays current until
    // its message comes.
    HideHighlight();
}

void CraftingTutorial::ResetTutorial()
{
    m_CurrentStage = 0;
    m_CraftCollected = false;
    SetTutorialComplete(false);
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    // Asks for the next pending craft after each cancellation, so the loop ends when none is left.
    while (const auto pending = manager.NextPending())
        manager.CancelPendingCraftable(pending);
    for (const Ref<Quillwort::Crafting::Craftable>& reward : manager.AllRewards())
        manager.RemoveCraftableInventory(reward, manager.GetCraftableInventoryCount(reward));
    // Cleared before the page is hidden: should closing it lead to WorkshopClosed, that call
    // returns at its first test.
    m_Started = false;
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->ClearDisplay();
    if (const Ref<CraftingPage> page = CraftingPage::Instance())
        page->HideMenu();
}

void CraftingTutorial::_CenterOnRandom()
{
    const auto& ingredients = GrummCraftingManager::Instance()->AllIngredients();
    const Ref<GrummInventoryDisplay> strip = Strip();
    if (!ingredients.empty() && strip)
        strip->CenterOnCraftable(ingredients[Random::Range(0, int(ingredients.size()))], {});
}

void CraftingTutorial::GoHome()
{
    CraftingPage::Instance()->HomeTab_Callback();
}

void CraftingTutorial::_ButtonHighlightContinue()
{
    Log::Warning("_ButtonHighlightContinue() called.", this);
    // Read before the message is processed, because ProcessMessage may advance the index. If stage
    // 6 starts the run, the index could be 7 afterwards, which is another stage or past the end.
    const bool startsRun =
        m_CurrentStage < std::ssize(m_TutorialStages) && m_TutorialStages[m_CurrentStage].ButtonStartsRun;
    ProcessMessage("HighlightComplete");
    if (!startsRun)
        return;
    // By now the message has been handled, so the stage is already counted when the page closes
    // and the run starts.
    CraftingPage::Instance()->HideMenu();
    MainMenuScreen::Instance()->Callback_StartGame();
    UI::Instance()->m_MainFade->FadeScreen(false, Color::White(), {}, 0, 0.5f);
}

}  // namespace grumm
