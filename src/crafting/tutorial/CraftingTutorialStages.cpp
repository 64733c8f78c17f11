// The crafting tutorial's stages: the bench prepared, each stage begun and ended by its message, the gifts, the finish.

#include "crafting/tutorial/CraftingTutorial.h"

#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingTable.h"
#include "crafting/GrummInventoryDisplay.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tiles/DragAndDropCraftableTile.h"
#include "crafting/tiles/GrummCraftableTile.h"
#include "game/pickups/crafted/CraftedPickupHudTutorial.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"
#include "ui/widgets/FancyLabel.h"

namespace grumm {
namespace {

using StageType = CraftingTutorial::StageType;
using TutorialStage = CraftingTutorial::TutorialStage;

// The tutorial's drop always lands here, and the tutorial keeps every other slot of the bench locked.
constexpr int kTutorialSlot = 4;
// Frames that RestorePlacement lets pass before it touches the bench.
constexpr int kPlacementRestoreFrames = 5;

bool IsCraftPending()
{
    return GrummCraftingManager::Instance()->NextPending() != nullptr;
}

}  // namespace

// Preparing and starting.

void CraftingTutorial::_PrepareTutorial()
{
    // Runs once per visit: m_Started stays set until WorkshopClosed or ResetTutorial clears it, so
    // later stages pass straight through.
    if (m_Started || TutorialComplete())
        return;
    Initialise();
    const Ref<GrummCraftingTable> bench = Bench();
    const Ref<GrummInventoryDisplay> strip = Strip();
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    // With a craft under way the bench is not filled again. Otherwise a filler the player lacks is
    // first added to the inventory, so that there is one to put on the bench.
    if (!IsCraftPending()) {
        for (const Ref<Quillwort::Crafting::Craftable>& filler : m_PreFillers) {
            if (manager.GetCraftableInventoryCount(filler) <= 0)
                manager.AddCraftableInventory(filler, 1);
            if (bench)
                bench->AddIngredient(filler, 1, -1);
        }
    }
    if (strip)
        strip->SetScrollingLocked(true);
    if (bench)
        bench->SetTutorialSlotsLocked(kTutorialSlot);
    for (const Ref<SceneObject>& object : m_HideOnTutorialStart)
        if (object)
            object->SetActive(false);
    // Comes after the general slot lock, because a passed gift or placement sets a lock of its
    // own.
    RestorePassedStages();
    m_Started = true;
}

// Puts back the visible results of the stages before the current one, without their prompts or
// messages. With m_CurrentStage at 3 it goes through stages 0, 1 and 2; on a fresh start, at 0, it
// does nothing.
void CraftingTutorial::RestorePassedStages()
{
    for (int i = 0; i < m_CurrentStage && i < std::ssize(m_TutorialStages); ++i) {
        const TutorialStage& stage = m_TutorialStages[i];
        if (stage.Type == StageType::ButtonHighlight && stage.BlackoutHighlightTarget)
            stage.BlackoutHighlightTarget->SetActive(!stage.HideOriginalOnComplete);
        else if (stage.Type == StageType::PlaceIngredients)
            StartRoutine(RestorePlacement(stage));
        else if (stage.Type == StageType::GiveIngredients) {
            if (const Ref<GrummInventoryDisplay> strip = Strip())
                strip->CenterOnCraftable(stage.Craftable, {});
            if (const Ref<GrummCraftingTable> bench = Bench())
                bench->SetTutorialSlotsLocked(stage.PlacementIndex);
        }
    }
}

// Takes the stage by value, because the routine outlives the call that started it. The bench is
// looked up only after the wait, as the page may have changed by then.
Routine CraftingTutorial::RestorePlacement(TutorialStage stage)
{
    for (int i = 0; i < kPlacementRestoreFrames; ++i)
        co_yield Wait::Frame();
    const Ref<GrummCraftingTable> bench = Bench();
    if (!bench)
        co_return;
    // A pending craft has already taken the ingredient, so only the locks are restored. For a
    // placement in slot 4 the lock index passed on is 5.
    if (!IsCraftPending())
        bench->AddIngredient(stage.Craftable, 1, stage.PlacementIndex);
    bench->SetIngredientRemovalEnabled(false);
    bench->SetTutorialSlotsLocked(stage.PlacementIndex + 1);
}

// Starts the stage at m_CurrentStage but doesn't advance; only CompleteStage does that. A second
// call therefore plays the same stage again.
void CraftingTutorial::StartNextStage()
{
    _PrepareTutorial();
    if (m_CurrentStage >= std::ssize(m_TutorialStages))
        return;
    const TutorialStage& stage = m_TutorialStages[m_CurrentStage];
    Log::Info(Format("Starting tutorial stage {0} of type {1}", m_CurrentStage, EnumName(stage.Type)));
    // The prompt has to be filled in before BeginStage, since ShowHighlight copies the label as it
    // stands.
    ShowPrompt(stage.PromptMessage);
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->SetIngredientRemovalEnabled(false);
    BeginStage(stage);
}

void CraftingTutorial::BeginStage(const TutorialStage& stage)
{
    switch (stage.Type) {
    case StageType::IntroPopup:
        Message::Instance()->DisplaySimpleMessage(
            Localise("Crafting"),
            Format("{0}\n\n{1}", Localise("Crafting_Tutorial_Welcome1"), Localise("Crafting_Tutorial_Welcome2")),
            Callback<>(this, [this] { ProcessMessage("PopupDismissed"); }));
        break;
    case StageType::GiveIngredients:
        StartRoutine(Give(stage.Craftable, stage.GiveCount, stage.DelayBetweenGive));
        break;
    case StageType::PlaceIngredients: {
        // The subscription outlasts this stage and is taken back in ReleaseWorkshop.
        GrummDragDropCraftableTile::AddOnTileDragStarted({this, &CraftingTutorial::_OnTileDragStarted});
        const Ref<GrummInventoryDisplay> strip = Strip();
        const Ref<GrummCraftableTile> tile = strip ? strip->GetTile(stage.Craftable) : nullptr;
        // The finger starts from the highlighted copy. If the strip has no tile for the craftable,
        // neither is shown, but the stage still waits for its message.
        if (tile)
            ShowFinger(ShowHighlight(tile->GetObject(), !stage.PromptMessage.empty(), false, false));
        if (const Ref<GrummCraftingTable> bench = Bench())
            bench->SetTutorialSlotsLocked(stage.PlacementIndex);
        break;
    }
    case StageType::ButtonHighlight:
        ShowHighlight(stage.BlackoutHighlightTarget, !stage.PromptMessage.empty(), stage.ShowTapToContinue,
                      stage.ButtonStartsRun);
        break;
    // These stages show nothing beyond their prompt and wait for a message from elsewhere.
    case StageType::WaitForCraft:
    case StageType::CompleteRecipe: break;
    }
}

void CraftingTutorial::ShowPrompt(std::string_view textId)
{
    if (!m_PromptLabel)
        return;
    if (textId.empty()) {
        m_PromptLabel->HideImmediate();
        return;
    }
    // ShowHighlight may have switched the label's object off, so it is switched on before the text
    // is shown.
    m_PromptLabel->GetObject().SetActive(true);
    m_PromptLabel->Show(Localise(textId), 0);
}

// Messages.

void CraftingTutorial::ProcessMessage(std::string_view message)
{
    LockSlotsButPlacement();
    // A cancelled craft replays the current stage and leaves the index alone.
    if (message == "CraftCancelled") {
        StartNextStage();
        return;
    }
    // Only the message that the current stage waits for moves the tutorial on; one that comes
    // early or twice is dropped. The range test comes first because the index equals the stage
    // count once the last stage is done.
    if (m_CurrentStage < std::ssize(m_TutorialStages) && message == m_TutorialStages[m_CurrentStage].CompleteOnMessage)
        CompleteStage();
}

void CraftingTutorial::LockSlotsButPlacement()
{
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->SetTutorialSlotsLocked(kTutorialSlot);
}

// Clears the finished stage's display, advances the index and then either finishes or starts the
// next stage, so the index already names the next stage when StartNextStage runs.
void CraftingTutorial::CompleteStage()
{
    const TutorialStage& stage = m_TutorialStages[m_CurrentStage];
    HideHighlight();
    HideFinger();
    if (stage.Type == StageType::ButtonHighlight && stage.BlackoutHighlightTarget)
        stage.BlackoutHighlightTarget->SetActive(!stage.HideOriginalOnComplete);
    ++m_CurrentStage;
    // Logged after the increment, so the number counts finished stages: completing index 0 logs 1.
    GrummCraftingManager::LogCraftingEventWithParameters("Crafting Tutorial",
                                                         {{"Stage", std::to_string(m_CurrentStage)}}, true);
    if (m_CurrentStage >= std::ssize(m_TutorialStages)) {
        CompleteTutorial();
        return;
    }
    // The delay belongs to the stage about to start, not to the one just finished. Without one the
    // next stage begins within this same call.
    if (const float delay = m_TutorialStages[m_CurrentStage].PreStageDelay; delay > 0)
        StartRoutine(StartStageAfter(delay));
    else
        StartNextStage();
}

Routine CraftingTutorial::StartStageAfter(float delay)
{
    co_yield Wait::Seconds(delay);
    StartNextStage();
}

void CraftingTutorial::CompleteTutorial()
{
    SetTutorialComplete(true);
    // WorkshopClosed can finish the tutorial with pointers still to come, so the index is moved to
    // the end, where the range tests elsewhere treat it as over.
    m_CurrentStage = int(m_TutorialStages.size());
    ReleaseWorkshop();
    // Gives the recipe back the duration kept in m_PreTutorialDuration.
    if (m_RecipeToRestore)
        m_RecipeToRestore->CraftingTimeSeconds = m_PreTutorialDuration;
    if (const Ref<CraftedPickupHudTutorial> hud = CraftedPickupHudTutorial::Instance())
        hud->SetShowTutorialNextRun(true);
    GrummCraftingManager::LogCraftingEvent("Crafting Tutorial Completed", true);
}

// Undoes the locks and hidden objects of _PrepareTutorial. It serves both the finish and a visit
// broken off, so it leaves the stage index and the saved flag alone.
void CraftingTutorial::ReleaseWorkshop()
{
    if (const Ref<GrummCraftingTable> bench = Bench()) {
        bench->SetTutorialSlotsLocked(-1);
        bench->SetIngredientRemovalEnabled(true);
    }
    const Ref<GrummInventoryDisplay> strip = Strip();
    if (strip)
        strip->SetScrollingLocked(false);
    GrummDragDropCraftableTile::RemoveOnTileDragStarted({this, &CraftingTutorial::_OnTileDragStarted});
    ShowPrompt({});
    for (const Ref<SceneObject>& object : m_HideOnTutorialStart)
        if (object)
            object->SetActive(true);
    if (strip)
        strip->Refresh();
}

// Leaving.

void CraftingTutorial::WorkshopClosed()
{
    if (!m_Started || TutorialComplete())
        return;
    // A gift or a stage that was still to come would otherwise turn up over the menu.
    StopAllRoutines();
    // Clears the screen for both outcomes below: a finished tutorial or one to be resumed.
    HideHighlight();
    HideFinger();
    if (HasCollectedCraft()) {
        CompleteTutorial();
        return;
    }
    // The next visit fills the bench again, and the passed stages put back what they placed.
    if (!IsCraftPending())
        if (const Ref<GrummCraftingTable> bench = Bench())
            bench->ClearDisplay();
    ReleaseWorkshop();
    // Makes the next StartNextStage prepare the workshop again, while m_CurrentStage keeps the
    // place reached.
    m_Started = false;
}

void CraftingTutorial::CraftCollected()
{
    if (TutorialComplete() || m_CraftCollected)
        return;
    m_CraftCollected = true;
    // Saved only: this visit's pointers to the tabs still follow, and the flag held in memory keeps them running.
    User::Instance()->Set(keys::kCraftingTutorialComplete, true);
}

bool CraftingTutorial::HasCollectedCraft() const
{
    if (m_CraftCollected)
        return true;
    // A WaitForCraft stage counts once it has been passed; standing in it is not enough. This
    // covers the case where m_CraftCollected was not set.
    for (int i = 0; i < m_CurrentStage && i < std::ssize(m_TutorialStages); ++i)
        if (m_TutorialStages[i].Type == StageType::WaitForCraft)
            return true;
    return false;
}

// The give routine.

Routine CraftingTutorial::Give(Ref<Quillwort::Crafting::Craftable> craftable, int count, float delay)
{
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    // Tops the stock up to count instead of adding count: with count 3 and 1 in stock, 2 are
    // given. A stage that is played again therefore doesn't pile up gifts.
    int remaining = count - manager.GetCraftableInventoryCount(craftable);
    // With enough in stock the strip still moves to the craftable and pauses, so the player sees
    // what the next step is about.
    if (remaining <= 0) {
        if (const Ref<GrummInventoryDisplay> strip = Strip())
            strip->CenterOnCraftable(craftable, {});
        co_yield Wait::Seconds(delay);
    }
    while (remaining > 0) {
        if (const Ref<GrummInventoryDisplay> strip = Strip())
            strip->CenterOnCraftable(craftable, {});
        // The wait comes before each gift, and one more follows the last. Two gifts with a delay
        // of 0.5 take 1.5 seconds before the message is sent.
        co_yield Wait::Seconds(delay);
        manager.AddCraftableInventory(craftable, 1);
        // The strip is fetched again, as the page may have changed during the wait.
        if (const Ref<GrummInventoryDisplay> strip = Strip())
            if (const Ref<GrummCraftableTile> tile = strip->GetTile(craftable))
                tile->Bounce(true);
        --remaining;
    }
    co_yield Wait::Seconds(delay);
    ProcessMessage(GIVE_COMPLETE_MESSAGE);
}

// Null when there is no page, so callers test the result each time and don't keep it across waits.
Ref<GrummCraftingTable> CraftingTutorial::Bench()
{
    const Ref<CraftingPage> page = CraftingPage::Instance();
    return page ? page->CraftingDisplay() : nullptr;
}

Ref<GrummInventoryDisplay> CraftingTutorial::Strip()
{
    const Ref<CraftingPage> page = CraftingPage::Instance();
    return page ? page->InventoryDisplay() : nullptr;
}

}  // namespace grumm
