#pragma once

#include "base/SingletonComponent.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

class BasicTessNetter;

// Keeps touches from the buttons that need the back end while the connection is down. Until the connection is first
// known to be up or down, they stay as they were authored.
class UIConnectivityBridge : public SingletonComponent<UIConnectivityBridge> {
    TYPE(UIConnectivityBridge, SingletonComponent<UIConnectivityBridge>);

public:
    void EnableAllButtons(bool enable) const;
    static void EnableButton(const Ref<Button>& button, bool enable);

    std::vector<std::string> OnlineOnlyButtons;  // the names of managed buttons

private:
    void OnFrame() override;
    void OnConnectionUp(BasicTessNetter&) { EnableAllButtons(true); }
    void OnConnectionDown(BasicTessNetter&) { EnableAllButtons(false); }
};

}  // namespace grumm
