#pragma once

#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// Invites a player who has finished the first run's tutorial into the workshop, until its tutorial has begun. The back
// key closes it, as its cross does.
class CraftingTutorialPopup : public UISingletonScreen<CraftingTutorialPopup>, public IMessage {
    TYPE(CraftingTutorialPopup, UISingletonScreen<CraftingTutorialPopup>);

public:
    static constexpr std::string_view kMessageType = "CraftingTutorialStart";

    std::string_view ScreenName() const override { return GetObject().Name(); }
    static void CreateMessage();
    bool ReadyToDisplayMessage() override;
    void OpenCrafting();
};

}  // namespace grumm
