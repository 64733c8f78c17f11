/*
 * Shows queued toasts one at a time, and only at moments when nothing more pressing is on screen.
 * OnFrame waits until no toast is active, ShowNext moves the front message into the single toast
 * instance, and OnSlideFinished frees that instance and runs the message's callback.
 */
#include "ui/screens/toasts/ToastManager.h"

#include "game/GameController.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/tween/Tween.h"
#include "metagame/revive/SaveMeScreen.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/toasts/Toaster.h"

namespace grumm {
namespace {

// Holds toasts back just after a change of game state.
constexpr float kLeastStateAge = 1;

// The offer to revive counts down from a few seconds, and a toast would lie over its bar and its price.
bool IsTimeForToast()
{
    using enum GameController::State;
    const GameController& game = *GameController::Instance();
    const Ref<PauseMenu> pause = PauseMenu::Instance();
    const Ref<SaveMeScreen> revive = SaveMeScreen::Instance();
    // A pause menu or revive screen that has no instance counts as not showing.
    return !game.isLoading && !(pause && pause->IsScreenActive()) && !(revive && revive->IsScreenActive()) &&
           game.gameStateAge >= kLeastStateAge &&
           (game.state() == MainMenu || game.state() == Endless || game.state() == Result);
}

}  // namespace

DESCRIBE(ToastManager)
{
    FIELD(m_toastIn);
    FIELD(m_toastOut);
}

void ToastManager::OnFirstFrame()
{
    // The binding must be a reference, since the assignments below fill m_ToastInstance itself.
    auto& [root, toaster, slide] = m_ToastInstance;
    root = UIScreen::GetPanel("ToastMessage")->GetObject();
    root->SetActive(false);
    // The root has just been switched off, so the search has to include inactive objects.
    toaster = root->GetComponentInChildren<Toaster>(Inactive::Include);
    slide = toaster->GetTransform().Child(0).GetComponent<Tween>();
    slide->OnFinished().Add(this, &ToastManager::OnSlideFinished);
}

void ToastManager::OnFrame()
{
    if (!m_messageQueue.empty() && m_activeType == eToastType::None && IsTimeForToast())
        ShowNext();
}

void ToastManager::ShowNext()
{
    m_activeType = eToastType::Frontend;
    // Copied out before the message is moved from in the next step.
    m_activeCallback = m_messageQueue.front().onComplete;
    m_ToastInstance.m_Toast->Set(std::move(m_messageQueue.front()));
    m_messageQueue.pop_front();
    m_ToastInstance.m_Toast->Show();
    m_ToastInstance.m_Tween->Replay();
    m_ToastInstance.m_Root->SetActive(true);
}

void ToastManager::OnSlideFinished()
{
    // The tween also finishes when the toast has slid in; only the end of the slide out closes it.
    if (!m_ToastInstance.m_Toast->isAnimatingOut())
        return;
    m_ToastInstance.m_Root->SetActive(false);
    m_activeType = eToastType::None;
    // The type is reset and the stored callback cleared before the call, so the callback finds the
    // manager idle again.
    std::exchange(m_activeCallback, nullptr)();
}

}  // namespace grumm
