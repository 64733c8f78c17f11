#pragma once

#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// Tells the player that the server already speaks a newer version of the game than this one.
class UpdateAvailablePopup : public UISingletonScreen<UpdateAvailablePopup>, public IMessage {
    TYPE(UpdateAvailablePopup, UISingletonScreen<UpdateAvailablePopup>);

public:
    std::string_view ScreenName() const override { return "UpdateAvailable"; }
    // When the static configuration's version is above this build's.
    bool ReadyToDisplayMessage() override;
    // Queues the pop-up, at each new visit of the main menu.
    static void CreateMessage();
    void UpdateCallback();
};

}  // namespace grumm
