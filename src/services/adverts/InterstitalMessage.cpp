/*
 * Turns menu events into queued interstitial messages and, when the scheduler shows one, into a
 * request to GrummAdverts for an advert of its sector. The main menu message reacts to the game
 * leaving the Result state; the sub-menu message notes panel changes and checks the open screens
 * in OnFrame. Both queue through QueueMessage, and ReadyToDisplayMessage then tells whether an
 * advert can be had.
 */
#include "services/adverts/InterstitalMessage.h"

#include "debugconsole/Starwick.h"
#include "services/messages/MessageManager.h"
#include "services/messages/MessageRules.h"
#include "ui/framework/UIBase.h"

namespace grumm {

namespace {

using MessageScreens::MessageManager;

constexpr std::string_view kMainMenuSpaceName = "MainMenu";

// False also without a GrummAdverts instance, so ShowMenu can call through Instance() after a true
// result.
bool IsAvailable(GrummAdverts::AdSector sector)
{
    const Ref<GrummAdverts> adverts = GrummAdverts::Instance();
    return adverts && adverts->IsAdSectorAvailable(sector);
}

}  // namespace

DESCRIBE(InterstitalMessage) {}
DESCRIBE(MainMenuInterstitialMessage) {}
DESCRIBE(SubMenuInterstitialMessage)
{
    FIELD(m_SubMenus);
}

void InterstitalMessage::QueueMessage()
{
    if (const Ref<MessageManager> messages = MessageManager::Instance())
        messages->CreateMessage(SubMenuInterstitialMessage::kSubMenuInterstialMsgName);
}

bool InterstitalMessage::ReadyToDisplayMessage()
{
    const bool available = IsAvailable(GetAdSector());
    const float now = float(Time::Real());
    // Logs at most once per real second. The start value of -1 lets the first call through; after
    // a log at 12.0, a call at 12.6 is silent and one at 13.0 logs again.
    if (m_LastLoggedTime < 0 || now - m_LastLoggedTime >= 1) {
        m_LastLoggedTime = now;
        Starwick::Log(Format("[Advert] Interstitial for sector {0} is available: {1}",
                             GrummAdverts::GetSectorName(GetAdSector()), available));
    }
    return available;
}

void InterstitalMessage::ShowMenu()
{
    UIScreen::ShowMenu();
    Starwick::Log("[Advert] Interstitial  display message activated. triggering interstitial if we have one for "
                  "sector: " +
                  std::string(GrummAdverts::GetSectorName(GetAdSector())));
    // Asked again, since availability may have changed after the readiness check; without an
    // advert the screen just hides.
    if (IsAvailable(GetAdSector()))
        GrummAdverts::Instance()->DisplayAdvert(GetAdSector());
    HideMenu();
}

void MainMenuInterstitialMessage::OnFirstFrame()
{
    GameController::Instance()->OnDidExitState.Subscribe(this, &MainMenuInterstitialMessage::OnDidExitState);
}

void MainMenuInterstitialMessage::OnDidExitState(GameController::State oldState, GameController::State)
{
    if (oldState != GameController::State::Result)
        return;
    Starwick::Log("[Adverts] LifeLost interstitial pending");
    m_LifeLostPending = true;
    QueueMessage();
}

GrummAdverts::AdSector MainMenuInterstitialMessage::GetAdSector() const
{
    // Visit counts 0 and 1 give the boot sector, 2 and above the life-lost one. A missing manager
    // or space also means boot.
    const Ref<MessageManager> messages = MessageManager::Instance();
    const auto* space = messages ? messages->FindMsgSpace(kMainMenuSpaceName) : nullptr;
    return space && space->VisitCount() >= 2 ? GrummAdverts::AdSector::LIFELOST_INTERSTITIAL
                                             : GrummAdverts::AdSector::BOOT_INTERSTITIAL;
}

bool MainMenuInterstitialMessage::ReadyToDisplayMessage()
{
    if (GetAdSector() == GrummAdverts::AdSector::LIFELOST_INTERSTITIAL && !m_LifeLostPending)
        return false;
    return InterstitalMessage::ReadyToDisplayMessage();
}

void MainMenuInterstitialMessage::OnMessageManagerWillShow()
{
    // Uses up the pending flag, so another life-lost interstitial has to wait until the game
    // leaves Result again.
    if (GetAdSector() == GrummAdverts::AdSector::LIFELOST_INTERSTITIAL)
        m_LifeLostPending = false;
}

void SubMenuInterstitialMessage::OnFirstFrame()
{
    const Ref<UIBase> root = UIBase::Instance();
    root->OnPanelEnabled.Subscribe(this, &SubMenuInterstitialMessage::OnPanelChanged);
    root->OnPanelDisabled.Subscribe(this, &SubMenuInterstitialMessage::OnPanelChanged);
    for (const Ref<UIScreen>& menu : m_SubMenus) {
        if (!menu)
            Starwick::LogError("[SubMenuInterstitial] Did not expect Null sub menu!");
    }
}

void SubMenuInterstitialMessage::OnPanelChanged(const Ref<Panel>&)
{
    if (GameController::Instance()->state() == GameController::State::MainMenu)
        m_CheckPending = true;
}

Ref<UIScreen> SubMenuInterstitialMessage::OpenSubMenu() const
{
    // If several sub-menus are in the stack, the first in m_SubMenus wins, not the topmost.
    for (const Ref<UIScreen>& menu : m_SubMenus) {
        if (menu && (menu == UIScreen::TopScreen() || UIScreen::IsScreenInStack(menu)))
            return menu;
    }
    return nullptr;
}

void SubMenuInterstitialMessage::OnFrame()
{
    // Several panel changes before this frame lead to one check. Only a change of the open
    // sub-menu counts as a visit, so a panel opening inside the same one queues nothing.
    if (std::exchange(m_CheckPending, false)) {
        const Ref<UIScreen> open = OpenSubMenu();
        if (open != m_ActiveSubMenu) {
            m_ActiveSubMenu = open;
            if (open) {
                Starwick::Log("[SubMenuInterstitial] Entered SubMenu");
                MessageManager::Instance()->MarkSpaceAsVisited(kSubMenuSpaceName);
                QueueMessage();
            } else {
                Starwick::Log("[SubMenuInterstitial] Exited SubMenu");
            }
        }
    }
    // Another screen on top of the sub-menu, such as one not listed in m_SubMenus, holds the
    // message back until it is gone.
    if (!m_ActiveSubMenu || std::ranges::find(m_SubMenus, UIScreen::TopScreen()) == m_SubMenus.end())
        return;
    // A sub-menu that does not implement the interface never blocks.
    const auto* space = dynamic_cast<const ISubMenuInterstitialSpace*>(m_ActiveSubMenu.Get());
    if (!space || !space->BlockSubMenuAdverts())
        MessageManager::Instance()->TryShowMessage(kSubMenuSpaceName);
}

}  // namespace grumm
