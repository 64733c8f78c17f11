/*
 * Runs one login as a state machine that is moved on both by Step and by callbacks. The first Step
 * subscribes to the login manager and starts the login, and the manager's events lead to
 * FinaliseFacebookLogin, by way of a question to the player when the account has changed. A
 * success forces a cloud sync, after which Step polls the user until no cloud action is left and
 * the reward has been received. Completed is set only in Finish, which also tells the caller's
 * handler.
 */
#include "profile/accounts/FacebookLoginOperation.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/wire/Facebook/SignIn.h"
#include "game/GameController.h"
#include "kits/widgets/core/Panel.h"
#include "metagame/signin/FacebookReward.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"
#include "ui/screens/UI.h"
#include "ui/screens/cloud/SyncJobs.h"

namespace grumm {

using TessNetClient::Facebook::SignIn::ConnectFacebook;

namespace {

constexpr float kSecondsBetweenWaitingLines = 5;

// Does nothing without a UI or a "Wait" panel, or when the panel is already as asked, so Step can
// call it every frame.
void ShowWaitPanel(bool show)
{
    const Ref<UI> ui = UI::Instance();
    const Ref<Panel> panel = ui ? ui->GetPanel("Wait") : nullptr;
    if (panel && panel->GetObject().IsActiveSelf() != show)
        ui->DisplayWaitPanelWithCancelButton(show);
}

// The reward of the first login has its own screen, and the login waits until it is claimed.
bool IsRewardReceived()
{
    return FacebookReward::RewardReceived();
}

}  // namespace

FacebookLoginOperation::FacebookLoginOperation(Ref<FacebookLoginManager> manager, LoginCompleteHandler onComplete,
                                               std::function<void()> onWaitingForCloudActionsHint)
    : m_FacebookLoginMgr(std::move(manager)), m_OnWaitingForCloudActionsHint(std::move(onWaitingForCloudActionsHint)),
      m_ExternalCompleteHandler(std::move(onComplete))
{
}

// The operation can be destroyed while its login is still unanswered, with its handlers still
// registered at the manager.
FacebookLoginOperation::~FacebookLoginOperation()
{
    Unsubscribe();
}

bool FacebookLoginOperation::Step()
{
    if (GameController::Instance() && GameController::Instance()->state() == GameController::State::CloudSyncing)
        ShowWaitPanel(false);
    const Ref<User> user = User::Instance();
    switch (m_State) {
    case eState::None: Begin(); break;
    case eState::WaitForSync:
        // The player may be needed before the sync's callback has come, so this state is left from
        // here as well as from the callback in FinaliseFacebookLogin.
        if (user->CloudActionRequired() != eCloudActionRequired::None) {
            ShowWaitPanel(false);  // the cloud's screens are the player's to answer
            LogWaiting();
            CallHintOnce();
            m_State = eState::WaitForCloudActions;
        }
        break;
    case eState::WaitForCloudActions:
        if (user->CloudActionRequired() != eCloudActionRequired::None) {
            ShowWaitPanel(false);
            // The sync's callback enters this state without logging, so the first line may come
            // from here. After a line at 12.0 seconds the next one comes in the first frame past
            // 17.0.
            if (Time::SinceSceneLoad() - m_LastLoggedWaitingState > kSecondsBetweenWaitingLines)
                LogWaiting();
            CallHintOnce();
        } else if (IsRewardReceived()) {
            // Nothing is left to answer or to claim, so the login ends within this Step, and the
            // return below already gives false.
            Finish(true);
        } else {
            WaitForReward();
        }
        break;
    case eState::WaitForFacebookReward:
        if (IsRewardReceived())
            Finish(true);
        break;
    // FacebookLogin and FacebookAccountConflict have nothing to poll: the manager's events or the
    // player's answer move them on.
    default: break;
    }
    return m_State != eState::Completed;
}

// Subscribing waits until the operation is first stepped, so a login queued behind another does
// not hear the other's answer. State and handlers are in place before Login because the network
// may answer inside the call, and OnLoginComplete finalises only from FacebookLogin.
void FacebookLoginOperation::Begin()
{
    m_State = eState::FacebookLogin;
    Subscribe();
    m_FacebookLoginMgr->Login(GameController::tessNetter());
}

void FacebookLoginOperation::Subscribe()
{
    FacebookLoginManager& manager = *m_FacebookLoginMgr;
    manager.FacebookLoginComplete.Subscribe(this, &FacebookLoginOperation::OnLoginComplete);
    manager.FacebookLoginCancelled.Subscribe(this, &FacebookLoginOperation::OnLoginCancelled);
    manager.FacebookLoginPreviousAccountConflict.Subscribe(this, &FacebookLoginOperation::OnPreviousAccountConflict);
}

void FacebookLoginOperation::Unsubscribe()
{
    // The destructor comes here again after an event has already unsubscribed, and the manager may
    // be gone by then.
    if (!m_FacebookLoginMgr)
        return;
    m_FacebookLoginMgr->FacebookLoginComplete.UnsubscribeAll(this);
    m_FacebookLoginMgr->FacebookLoginCancelled.UnsubscribeAll(this);
    m_FacebookLoginMgr->FacebookLoginPreviousAccountConflict.UnsubscribeAll(this);
}

// After an account conflict the completion only ends the subscriptions, because the outcome is
// then reported by the switch of accounts through onSwitched. Finalising here too would force a
// second sync.
void FacebookLoginOperation::OnLoginComplete(ConnectFacebook& request)
{
    Unsubscribe();
    if (m_State == eState::FacebookLogin)
        FinaliseFacebookLogin(request.tessnetError ? eResult::Error : eResult::Success);
    else if (m_State != eState::FacebookAccountConflict)
        Log::Error(Format("FacebookLoginOperation Did not expect state:{0} in lInternalCompleteHandler", m_State));
}

void FacebookLoginOperation::OnLoginCancelled()
{
    Unsubscribe();
    FinaliseFacebookLogin(eResult::Cancelled);
}

void FacebookLoginOperation::OnPreviousAccountConflict(std::function<void(bool)> proceed)
{
    // Set before the player is asked, so that a login completing after a yes is recognised as part
    // of the switch. The subscriptions stay, so a cancel is still heard and ends the operation.
    m_State = eState::FacebookAccountConflict;
    ShowWaitPanel(false);  // the question is the player's to answer
    // The answers come later, when the operation may have been destroyed; the Ref then tests false
    // and the callbacks do nothing.
    const Ref<FacebookLoginOperation> self(this);
    const auto yes = [self, proceed] {
        if (!self)
            return;
        auto onSwitched = [self](bool success) {
            if (self)
                self->FinaliseFacebookLogin(success ? eResult::Success : eResult::Error);
        };
        // The login is not resumed here: proceed(true) is handed to the switch as a step of its
        // own, next to the callback for its outcome.
        auto continueLogin = [proceed] { proceed(true); };
        GameController::Instance()->StartCloudSync(std::make_shared<CloudSyncScreens::SyncSwitchFacebookAccountsState>(
            self->m_FacebookLoginMgr, continueLogin, onSwitched));
    };
    const auto no = [proceed] { proceed(false); };
    Message::Instance()->DisplayYesNoMessage(Localise(LocalisationEnum::FacebookAccountChangeTitle),
                                             Localise(LocalisationEnum::FacebookAccountChange), Callback<>(this, yes),
                                             Callback<>(this, no));
}

void FacebookLoginOperation::FinaliseFacebookLogin(eResult result)
{
    switch (result) {
    case eResult::Error:
        Log::Info("[Facebook] ConnectFacebookRequest failed.");
        ShowWaitPanel(false);  // it would cover the box that ends the operation
        // Finish waits for the player to close the box. Until then Step keeps returning true, and
        // logins queued behind this one do not start.
        Message::Instance()->DisplaySimpleMessage(Localise(LocalisationEnum::Error_Title),
                                                  Localise(LocalisationEnum::Error_Facebook),
                                                  Callback<>(this, [this] { Finish(false); }));
        break;
    case eResult::Cancelled: Finish(false); break;
    case eResult::Success: {
        ShowWaitPanel(true);
        // Set before the sync is asked for, so that a callback that comes at once is not
        // overwritten by WaitForSync.
        m_State = eState::WaitForSync;
        const Ref<FacebookLoginOperation> self(this);
        User::Instance()->CloudSyncForce([self](bool success) {
            if (!self)
                return;
            if (success) {
                self->m_State = eState::WaitForCloudActions;
                return;
            }
            Log::Error("Facebook Login Operation: Facebook logged in, but Cloud sync failed. Cloud sync will occur "
                       "again later, but may trigger conflicts");
            // The account is linked even though the sync failed, so the handler is told true, and
            // neither cloud actions nor the reward are waited for.
            self->Finish(true);
        });
        break;
    }
    }
}

// The handler is taken out of its member before it is called, so a second Finish tells nobody. The
// state is Completed by then, so a handler that looks at it sees the end.
void FacebookLoginOperation::Finish(bool success)
{
    ShowWaitPanel(false);
    m_State = eState::Completed;
    if (const LoginCompleteHandler complete = std::exchange(m_ExternalCompleteHandler, nullptr))
        complete(success);
}

void FacebookLoginOperation::LogWaiting()
{
    m_LastLoggedWaitingState = Time::SinceSceneLoad();
    User::Instance()->Log(Format("Waiting for User.CloudActionRequired to be resolved by game code: {0}",
                                 User::Instance()->CloudActionRequired()));
}

// Called on every frame that waits for cloud actions; taking the hint empties the member, so it
// runs at most once.
void FacebookLoginOperation::CallHintOnce()
{
    if (const auto hint = std::exchange(m_OnWaitingForCloudActionsHint, nullptr))
        hint();
}

// The new state keeps the next Step from opening the menu again; from then on it only polls
// IsRewardReceived.
void FacebookLoginOperation::WaitForReward()
{
    m_State = eState::WaitForFacebookReward;
    // The player claims it, so nothing may cover it.
    ShowWaitPanel(false);
    FacebookReward::Instance()->ShowMenu();
}

}  // namespace grumm
