#pragma once

#include "game/GameController.h"
#include "services/adverts/GrummAdverts.h"
#include "services/adverts/ISubMenuInterstitialSpace.h"
#include "services/messages/IMessage.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

class Panel;

// A screen of the message scheduler that stands for an interstitial: when the scheduler shows it, it asks for an
// interstitial of its sector and hides again at once, which ends the message.
class InterstitalMessage : public UIScreen, public IMessage {
    TYPE(InterstitalMessage, UIScreen);

public:
    std::string_view ScreenName() const override { return Name(); }
    bool ReadyToDisplayMessage() override;
    void ShowMenu() override;
    virtual GrummAdverts::AdSector GetAdSector() const = 0;

    // Queues the type "Interstitial" without data.
    static void QueueMessage();

private:
    float m_LastLoggedTime = -1;  // real seconds
};

// The interstitials of the main menu: at boot, and on the return from a run.
class MainMenuInterstitialMessage : public InterstitalMessage {
    TYPE(MainMenuInterstitialMessage, InterstitalMessage);

public:
    static void CreateMessage() { QueueMessage(); }
    GrummAdverts::AdSector GetAdSector() const override;
    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override;
    bool IsLifeLostPending() const { return m_LifeLostPending; }

private:
    void OnFirstFrame() override;
    void OnDidExitState(GameController::State oldState, GameController::State newState);

    bool m_LifeLostPending = false;
};

// The interstitial that may show while a sub-menu of the main menu is open.
class SubMenuInterstitialMessage : public InterstitalMessage {
    TYPE(SubMenuInterstitialMessage, InterstitalMessage);

public:
    static constexpr std::string_view kSubMenuSpaceName = "SubMenuInterstitials";
    static constexpr std::string_view kSubMenuInterstialMsgName = "Interstitial";

    static void CreateMessage() { QueueMessage(); }
    GrummAdverts::AdSector GetAdSector() const override { return GrummAdverts::AdSector::SUBMENU_INTERSTITIAL; }

    std::vector<Ref<UIScreen>> m_SubMenus;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPanelChanged(const Ref<Panel>& panel);
    Ref<UIScreen> OpenSubMenu() const;

    Ref<UIScreen> m_ActiveSubMenu;
    bool m_CheckPending = false;
};

}  // namespace grumm
