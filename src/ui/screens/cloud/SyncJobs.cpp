/*
 * Implements the two jobs that the synchronising screen steps. One finishes within a single step;
 * the other starts an account switch in User and then waits, frame by frame, until the callback
 * reports the outcome.
 */
#include "ui/screens/cloud/SyncJobs.h"

#include "TessNet/model/Messages.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "profile/user/User.h"

namespace grumm::CloudSyncScreens {

bool SyncApplyDownloadedDataState::Step()
{
    User::Instance()->ApplyDownloadedData();
    return false;
}

SyncSwitchFacebookAccountsState::SyncSwitchFacebookAccountsState(Ref<FacebookLoginManager> manager,
                                                                 std::function<void()> continueLogin,
                                                                 std::function<void(bool)> onComplete)
    : m_FacebookLoginMgr(std::move(manager)), m_ContinueLogin(std::move(continueLogin)),
      m_OnComplete(std::move(onComplete))
{
}

void SyncSwitchFacebookAccountsState::Start()
{
    m_Routine.emplace(Switch());
}

bool SyncSwitchFacebookAccountsState::Step()
{
    User::Instance()->HandleCloudAction();
    // Without a call to Start there is no routine, and the job counts as done at its first step.
    return m_Routine && m_Routine->Step();
}

Routine SyncSwitchFacebookAccountsState::Switch()
{
    // Raised before the call, because an answer that came during it would otherwise be
    // overwritten, and the loop below would never end.
    m_WaitingForReset = true;
    const Ref<SyncSwitchFacebookAccountsState> self(this);
    User::Instance()->BeginSwitchFacebookAccount(m_FacebookLoginMgr, m_ContinueLogin,
                                                 [self](const Shared<TessNetError>& error) {
                                                     // An answer may come after the job is gone, and is
                                                     // then dropped.
                                                     if (self)
                                                         self->OnResetComplete(error);
                                                 });
    while (m_WaitingForReset)
        co_yield Wait::Frame();
}

void SyncSwitchFacebookAccountsState::OnResetComplete(const Shared<TessNetError>& error)
{
    if (error)
        Log::Error(
            "Attempted reset operation failed... the device keeps the data it had, and the user should try and log "
            "in again. Error:" +
            error->message);
    // Lowered on failure as well, or the screen would wait for ever. The completion gets true only
    // where there is no error.
    m_WaitingForReset = false;
    if (m_OnComplete)
        m_OnComplete(!error);
}

}  // namespace grumm::CloudSyncScreens
