#include "base/text/TimespanExtension.h"
#include "engine/core/Strings.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Grid.h"
#include "store/discounts/DiscountPopup.h"
#include "ui/screens/MainMenuScreen.h"

// The main menu's notification tiles: countdowns of the running promotions, and the timers of the timed offers.
namespace grumm {

namespace {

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
    if (!tile || !popup)
        return controller;
    controller.m_Tile = tile;
    controller.m_Countdown = tile->GetComponentInChildren<Label>(Inactive::Include);
    controller.m_ParentGrid = GridAbove(tile->GetTransform());
    if (!controller.m_ParentGrid)
        Log::Error(Format("The countdown tile {0} has no grid among its parents", tile->Name()));
    controller.m_ShowFunc = [popup] { return popup && popup->ShouldShowNotification(); };
    controller.m_TimeLeftFunc = [popup] { return popup ? popup->GetTimeRemaining() : TimeSpan(); };
    return controller;
}

void MainMenuScreen::UpdateCountdownTile(CountdownTileController& controller)
{
    if (!controller.m_Tile)
        return;
    const bool show = controller.m_ShowFunc();
    if (controller.m_Tile->IsActiveSelf() != show) {
        controller.m_Tile->SetActive(show);
        if (controller.m_ParentGrid)
            controller.m_ParentGrid->RepositionLater();
    }
    if (controller.m_Tile->IsActiveInHierarchy() && controller.m_Countdown)
        controller.m_Countdown->SetText(TimespanExtension::ToReadableString(controller.m_TimeLeftFunc()));
}

void MainMenuScreen::UpdateNotificationTiles()
{
    // TODO(discounts): the double-coins timer tile
    UpdateCountdownTile(m_HardDiscountCountdown);
    UpdateCountdownTile(m_ReviveDiscountCountdown);
    // TODO(discounts): the promotion tiles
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

}  // namespace grumm
