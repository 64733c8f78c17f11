/*
 * Looks for the primary link each frame until there is one, subscribes to its two events, and from
 * then on switches the named buttons whenever the connection goes up or down.
 */
#include "ui/framework/UIConnectivityBridge.h"

#include "TessNet/client/ConnectivityMonitor.h"
#include "kits/widgets/controls/Button.h"
#include "ui/framework/UIBase.h"

namespace grumm {

DESCRIBE(UIConnectivityBridge)
{
    FIELD(OnlineOnlyButtons);
}

void UIConnectivityBridge::OnFrame()
{
    const Ref<ConnectivityMonitor::TessNetterLink> link = ConnectivityMonitor::Primary();
    if (!link)
        return;
    link->OnConnectionUp.Subscribe(this, &UIConnectivityBridge::OnConnectionUp);
    link->OnConnectionDown.Subscribe(this, &UIConnectivityBridge::OnConnectionDown);
    // Ends the search, so that the handlers are not subscribed again every frame.
    SetEnabled(false);
}

void UIConnectivityBridge::EnableAllButtons(bool enable) const
{
    // An unknown name is logged, and the rest are still switched.
    for (const std::string& name : OnlineOnlyButtons) {
        if (const Ref<Button> button = UIBase::Instance()->GetButton(name))
            EnableButton(button, enable);
        else
            Log::Error(Format("[Connectivity] Error while attempting to {0} button. No such Managed button '{1}'.",
                              enable ? "enable" : "disable", name));
    }
}

// A button takes its look from its touch box when it is activated.
void UIConnectivityBridge::EnableButton(const Ref<Button>& button, bool enable)
{
    SceneObject& object = button->GetObject();
    // Only a visible button needs the off-and-on to refresh its look; a hidden one takes it at its
    // next activation.
    const bool isShown = object.IsActiveInHierarchy();
    if (isShown)
        object.SetActive(false);
    button->SetInteractable(enable);
    if (isShown)
        object.SetActive(true);
}

}  // namespace grumm
