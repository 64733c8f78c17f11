/*
 * Finds the screen that hosts a message's panel; the result is null if the panel is unknown, or,
 * after an error line, if no screen holds it.
 */
#include "services/messages/IMessage.h"

#include "kits/widgets/core/Panel.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

Ref<UIScreen> MessageData::GetUIScreen() const
{
    const Ref<Panel> panel = UIScreen::GetPanel(messagePanelName);
    const Ref<UIScreen> screen = panel ? panel->GetComponentInParents<UIScreen>() : nullptr;
    if (panel && !screen)
        Log::Error("[MessageMgr] Expected to find UIScreen for message:" + messagePanelName);
    return screen;
}

}  // namespace grumm
