/*
 * Prepares the tiles at the first frame and updates them through UpdateNotificationTiles, which
 * OnFrame calls while the menu is active. The preparation finds the grid around each tile, which
 * must be laid out again when the tile comes or goes. The update asks the promotion behind a tile
 * whether it still runs and how much time is left. HideBlackout and ResetTime serve the purchase
 * tutorial instead.
 */
#include "base/text/TimespanExtension.h"
#include "engine/core/Strings.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/controls/EventTrigger.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Grid.h"
#include "metagame/tutorial/PurchaseTutorial.h"
#include "store/discounts/CanAffordPopup.h"
#include "store/discounts/DiscountPopup.h"
#include "store/discounts/PromoPopups.h"
#include "ui/screens/MainMenuScreen.h"

// The main menu's notification tiles: countdowns of the running promotions, and the timers of the timed offers.
namespace grumm {

// m_ParentGrid is not listed, as InitialisePromotionTiles finds it.
DESCRIBE(MainMenuScreen::PromoPopupNotificationTile)
{
    FIELD(m_Root);
    FIELD(m_Label);
    FIELD(m_Popup);
}

namespace {

// Begins at the parent, so a grid on the object itself does not count. The nearest one wins, and
// the result is null if there is none up to the root.
Ref<Grid> GridAbove(const Transform& from)
{
    for (Ref<Transform> each = from.Parent(); each; each = each->Parent()) {
        if (const Ref<Grid> grid = each->GetComponent<Grid>())
            return grid;
    }
    return {};
}

}  // namespace

void MainMenuScreen::MakeCountdownTiles()
{
    m_HardDiscountCountdown = MakeCountdownTile(m_HardDiscountPopupTile, m_HardDiscountPopup);
    m_ReviveDiscountCountdown = MakeCountdownTile(m_ReviveDiscountPopupTile, m_ReviveDiscountPopup);
}

MainMenuScreen::CountdownTileController MainMenuScreen::MakeCountdownTile(const Ref<SceneObject>& tile,
                                                                          const Ref<DiscountPopup>& popup)
{
    CountdownTileController controller;
    // The controller then stays empty. Its unset m_Tile makes UpdateCountdownTile return before it
    // calls the two functions, which would throw while empty.
    if (!tile || !popup)
        return controller;
    controller.m_Tile = tile;
    // The tile may be hidden at this point, so inactive children are searched too.
    controller.m_Countdown = tile->GetComponentInChildren<Label>(Inactive::Include);
    controller.m_ParentGrid = GridAbove(tile->GetTransform());
    if (!controller.m_ParentGrid)
        Log::Error(Format("The countdown tile {0} has no grid among its parents", tile->Name()));
    // The pop-up is captured by value, because the functions are called long after this parameter
    // is gone.
    controller.m_ShowFunc = [popup] { return popup && popup->ShouldShowNotification(); };
    controller.m_TimeLeftFunc = [popup] { return popup ? popup->GetTimeRemaining() : TimeSpan(); };
    return controller;
}

void MainMenuScreen::UpdateCountdownTile(CountdownTileController& controller)
{
    if (!controller.m_Tile)
        return;
    const bool show = controller.m_ShowFunc();
    // This runs in each active frame, so the grid is troubled only when the tile really comes or
    // goes.
    if (controller.m_Tile->IsActiveSelf() != show) {
        controller.m_Tile->SetActive(show);
        if (controller.m_ParentGrid)
            controller.m_ParentGrid->RepositionLater();
    }
    // A tile can be on while a parent is hidden. The text is written only when the whole chain is
    // active.
    if (controller.m_Tile->IsActiveInHierarchy() && controller.m_Countdown)
        controller.m_Countdown->SetText(TimespanExtension::ToReadableString(controller.m_TimeLeftFunc()));
}

void MainMenuScreen::InitialisePromotionTiles()
{
    for (PromoPopupNotificationTile& tile : m_PromoPopupNotifications) {
        if (!tile.m_Root)
            continue;
        // A grid on the tile's own root is preferred to one above it.
        tile.m_ParentGrid = tile.m_Root->GetComponent<Grid>();
        if (!tile.m_ParentGrid)
            tile.m_ParentGrid = GridAbove(tile.m_Root->GetTransform());
        if (!tile.m_ParentGrid)
            Log::Error("The notification tile has no grid among its parents: " + tile.m_Root->Name());
        const Ref<Button> button = tile.m_Root->GetComponentInChildren<Button>(Inactive::Include);
        // Copied out of the tile, so that the click handler keeps its own reference and none into
        // the vector.
        const Ref<PromoPopup> popup = tile.m_Popup;
        if (button && popup)
            button->OnClicked().Set(Callback<>(popup.Get(), [popup] { popup->ShowMenu(); }));
    }
}

void MainMenuScreen::QueuePromotionMessages()
{
    for (const PromoPopupNotificationTile& tile : m_PromoPopupNotifications)
        if (tile.m_Popup)
            tile.m_Popup->CreateMessage();
    for (const Ref<CanAffordPopup>& popup : {m_CanAffordPopup, m_ItemPromoPopup})
        if (popup)
            popup->CreateMessage();
}

void MainMenuScreen::UpdateDoubleCoinTile()
{
    if (!m_DoubleCoinTimerTile || !m_DoubleCoinTimerTile->IsActiveInHierarchy())
        return;
    // The label is looked up in the first frame that finds the tile visible, and its text is
    // written from the next frame on.
    if (!m_DoubleCoinTimerLabel) {
        m_DoubleCoinTimerLabel = m_DoubleCoinTimerTile->GetComponentInChildren<Label>(Inactive::Include);
        return;
    }
    // This can only take the tile away, when the time is up or the items are bought. A hidden tile
    // returns at the top, so showing it is left to the callers of SetDoubleCoinPromoVisible.
    if (DoubleCoinsPromoPopup::IsTimerValid() && !DoubleCoinsPromoPopup::ItemsPurchased())
        m_DoubleCoinTimerLabel->SetText(DoubleCoinsPromoPopup::GetTimeRemainingAsString());
    else
        SetDoubleCoinPromoVisible(false);
}

void MainMenuScreen::UpdateNotificationTiles()
{
    UpdateDoubleCoinTile();
    UpdateCountdownTile(m_HardDiscountCountdown);
    UpdateCountdownTile(m_ReviveDiscountCountdown);
    for (PromoPopupNotificationTile& tile : m_PromoPopupNotifications) {
        // UpdateNotification comes before the test of the grid, so a tile without a grid is still
        // updated. Only a true result leads to a new layout.
        if (tile.m_Popup && tile.m_Popup->UpdateNotification(tile.m_Root, tile.m_Label) && tile.m_ParentGrid)
            tile.m_ParentGrid->RepositionLater();
    }
}

void MainMenuScreen::OpenDoublerPromoWindow()
{
    if (const Ref<DoubleCoinsPromoPopup> popup = DoubleCoinsPromoPopup::Instance())
        popup->ShowMenu();
}

void MainMenuScreen::OpenHardDiscountPopup()
{
    if (m_HardDiscountPopup)
        m_HardDiscountPopup->ShowMenu();
}

void MainMenuScreen::OpenReviveDiscountPopup()
{
    if (m_ReviveDiscountPopup)
        m_ReviveDiscountPopup->ShowMenu();
}

// Without a current tutorial step nothing is touched. Otherwise the overlay is switched off, and
// the tutorial's copy is rewired: a double click on it leads to the next step, while its button
// loses its click actions.
void MainMenuScreen::HideBlackout()
{
    const Ref<PurchaseTutorial> tutorial = PurchaseTutorial::Instance();
    if (!tutorial || !tutorial->HasCurrentStep())
        return;
    tutorial->SetupTutorialUI();
    if (tutorial->BlackoutOverlay())
        tutorial->BlackoutOverlay()->SetActive(false);
    const Ref<SceneObject> copy = tutorial->Clone();
    if (!copy)
        return;
    if (const Ref<EventTrigger> trigger = copy->GetComponentInChildren<EventTrigger>(Inactive::Include))
        trigger->OnDoubleClicked().Add(tutorial.Get(), &PurchaseTutorial::NextStep);
    if (const Ref<Button> button = copy->GetComponentInChildren<Button>(Inactive::Include))
        button->OnClicked().Clear();
}

// Time and control go back to normal even when no tutorial is running; only the step forward
// depends on one.
void MainMenuScreen::ResetTime()
{
    Time::SetScale(1);
    GrummController::Instance()->SetControlState(GrummController::eControlState::Normal);
    if (const Ref<PurchaseTutorial> tutorial = PurchaseTutorial::Instance(); tutorial && tutorial->HasCurrentStep())
        tutorial->NextStep();
}

}  // namespace grumm
