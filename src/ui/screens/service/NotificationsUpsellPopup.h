#pragma once

#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// Invites a player who has switched reminders off to switch them on again. It is chosen only while they are off.
class NotificationsUpsellPopup : public UISingletonScreen<NotificationsUpsellPopup>, public IMessage {
    TYPE(NotificationsUpsellPopup, UISingletonScreen<NotificationsUpsellPopup>);

public:
    std::string_view ScreenName() const override { return "NotificationsUpsell"; }
    bool ReadyToDisplayMessage() override;
    static void CreateMessage();

    void NotifyYesCallback();
    void NotifyLaterCallback();

private:
    void Answered(std::string_view answer);
};

}  // namespace grumm
