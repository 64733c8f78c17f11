/*
 * Pauses a run and undoes that again when the player resumes. ShowMenu clears the run's panels,
 * pauses, and lets the device sleep by the system's rule; the quests and the daily word follow a
 * frame later. HideMenu restores only the sleep timeout and the tutorial, while
 * PauseMenuBackCallback also brings back the HUD and unpauses. Restart and quit are first
 * confirmed through the message box.
 */
#include "ui/screens/PauseMenu.h"

#include "debugconsole/Starwick.h"
#include "engine/device/Application.h"
#include "game/GameController.h"
#include "game/dailyword/LetterPickupManager.h"
#include "kits/widgets/display/Label.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/Message.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/UI.h"
#include "ui/screens/toasts/ToastManager.h"
#include "ui/widgets/DailyWordDisplay.h"

namespace grumm {
namespace {

constexpr float kLetterDelay = 0.25f;

// Asked both when the menu opens and when it closes, so the panel that returns is the one that was
// hidden as long as the game's state has not changed in between.
std::string_view HudPanelName()
{
    return GameController::Instance()->state() == GameController::State::Endless ? "HUDEndless" : "HUDBoss";
}

}  // namespace

DESCRIBE(PauseMenu)
{
    FIELD(m_RestartButton);
    FIELD(m_DailyTimer);
    FIELD(m_DailyComplete);
    FIELD(m_DailyWord);
    FIELD(m_DailyAvailable);
    FIELD(m_DailyUnavailable);
    FIELD(m_TutorialRoot);
    FIELD(m_QuestRoot);
    METHOD(PauseMenuBackCallback);
    METHOD(PauseMenuRestartCallback);
    METHOD(PauseMenuExitCallback);
    METHOD(PauseMenuSettingsCallback);
}

void PauseMenu::ShowMenu()
{
    DisplayPanel(UI::kResumePanel, false);
    DisplayPanel("Crack", false);
    UI::Instance()->m_MainFade->ResetAll();
    DisplayPanel(HudPanelName(), false);
    m_TutorialRoot->SetActive(false);
    UI::Instance()->Pause();
    // Saved only on the first showing. A second ShowMenu while the menu is up would otherwise
    // store the system timeout set below, and the run's own value would be lost.
    if (!IsScreenActive())
        m_SleepTimeoutPrevious = Application::SleepTimeout();
    Application::SetSleepTimeout(Application::kSystemSleepTimeout);
    m_QuestRoot->SetActive(false);
    Super::ShowMenu();
}

void PauseMenu::ShowMenu_InvokeNextFrame()
{
    m_QuestRoot->SetActive(true);
    ShowDailyWord();
}

void PauseMenu::ShowDailyWord()
{
    const LetterPickupManager& letters = *LetterPickupManager::Instance();
    const bool hasWord = !letters.CurrentWord().empty();
    m_DailyAvailable->SetActive(hasWord);
    m_DailyUnavailable->SetActive(!hasWord);
    // With a word, exactly one of the complete label and the timer shows; without one, both are
    // off.
    m_DailyComplete->GetObject().SetActive(hasWord && letters.TodayComplete());
    m_DailyTimer->GetObject().SetActive(hasWord && !letters.TodayComplete());
    // Inactive objects are searched too, as the display may lie in a group that is switched off.
    if (!m_DailyWord)
        m_DailyWord = GetComponentInChildren<DailyWordDisplay>(Inactive::Include);
    if (hasWord)
        m_DailyWord->SetWord(letters.CurrentWord(), letters.Progress(), true, kLetterDelay);
}

void PauseMenu::HideMenu()
{
    Application::SetSleepTimeout(m_SleepTimeoutPrevious);
    m_TutorialRoot->SetActive(true);
    Super::HideMenu();
}

void PauseMenu::OnFrame()
{
    if (!IsScreenActive())
        return;
    // The countdown goes on while another screen covers this one; the restart button and the start
    // key below wait until this screen is on top.
    m_DailyTimer->SetText(LetterPickupManager::Instance()->GetDailyChallengeTimeRemain());
    if (TopScreen() != this)
        return;
    m_RestartButton->SetActive(User::Instance()->CloudActionRequired() == eCloudActionRequired::None);
    if (UI::TakeStartPress())
        PauseMenuBackCallback();
}

// The fade that leaves a run keeps touches away, but not keys.
void PauseMenu::PauseMenuBackCallback()
{
    if (UI::Instance()->IsFading())
        return;
    Starwick::Log("[AdvertTest] Pause menu Exit");
    // HideMenu does not resume the run by itself, so the HUD and the unpausing have to follow
    // here.
    HideMenu();
    DisplayPanel(HudPanelName(), true);
    UI::Instance()->Unpause(true);
}

void PauseMenu::PauseMenuRestartCallback()
{
    Message::Instance()->DisplayYesNoMessage(Localise("Restart"), Localise("RestartMessage"),
                                             {UI::Instance().Get(), &UI::PauseMenuRestartYesCallback});
}

void PauseMenu::PauseMenuExitCallback()
{
    // Unlike restart, quitting also passes a handler for no, which the back key runs too.
    Message::Instance()->DisplayYesNoMessage(Localise("Quit"), Localise("QuitMessage"),
                                             {UI::Instance().Get(), &UI::PauseMenuExitYesCallback},
                                             {ToastManager::Instance().Get(), &ToastManager::ClearAllToasts});
}

void PauseMenu::HideTutorialHints()
{
    // The hints are taken down one by one, because HideMenu switches their root on again and would
    // bring them back if only the root were off.
    const Transform& root = m_TutorialRoot->GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i)
        DisplayPanel(root.Child(i).GetObject().Name(), false);
}

void PauseMenu::PauseMenuSettingsCallback()
{
    SettingsScreen::Instance()->ShowMenu();
}

}  // namespace grumm
