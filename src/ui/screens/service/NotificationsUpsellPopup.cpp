/*
 * Offers to switch notifications back on, and records how the player answers. Both buttons end in
 * Answered, which closes the pop-up, raises the stored count and logs it; only "Yes" changes the
 * setting first.
 */
#include "ui/screens/service/NotificationsUpsellPopup.h"

#include "game/GameController.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/messages/MessageManager.h"
#include "services/metrics/MetricsManager.h"

namespace grumm {

DESCRIBE(NotificationsUpsellPopup)
{
    METHOD(NotifyYesCallback);
    METHOD(NotifyLaterCallback);
}

bool NotificationsUpsellPopup::ReadyToDisplayMessage()
{
    // Asked of the current setting, so a queued invitation lapses if notifications have been
    // switched on meanwhile.
    return !GameController::Instance()->UserNotificationsEnabled();
}

void NotificationsUpsellPopup::CreateMessage()
{
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage("NotificationsUpsell");
}

void NotificationsUpsellPopup::NotifyYesCallback()
{
    const Ref<GameController> game = GameController::Instance();
    game->SetUserNotificationsEnabled(true);
    // Started on the game controller, so the routine does not belong to the pop-up that closes
    // next.
    game->StartRoutine(game->UpdatePushNotificaitonRegistration(0));
    Answered("Yes");
}

void NotificationsUpsellPopup::NotifyLaterCallback()
{
    Answered("Later");
}

void NotificationsUpsellPopup::Answered(std::string_view answer)
{
    HideMenu();
    // Counted at the answer and not at the showing; the answer is the parameter's name and the
    // count its value, as in "Later" with "2".
    const int views = User::Instance()->Increment(keys::kNotificationsUpsellViews);
    MetricsManager::LogEventWithParameters("Notification Upsell", {{std::string(answer), std::to_string(views)}});
}

}  // namespace grumm
