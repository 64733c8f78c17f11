#pragma once

#include "Prelude.h"

namespace TessNetClient::Facebook::SignIn {
struct ConnectFacebook;
}

namespace grumm {

class FacebookLoginManager;

// One login, from the social network's dialog through the link and the synchronisation of the cloud document that
// follows, to the reward of the first login. The game's social manager steps it once a frame. A login with another
// account than the one last logged out of asks the player whether to change accounts, which throws the device's data
// away for that account's.
class FacebookLoginOperation : public Tracked {
public:
    ENUM(eState, None, FacebookLogin, FacebookAccountConflict, WaitForSync, WaitForCloudActions, WaitForFacebookReward,
         Completed);
    ENUM(eResult, Success, Error, Cancelled);
    using LoginCompleteHandler = std::function<void(bool success)>;

    FacebookLoginOperation(Ref<FacebookLoginManager> manager, LoginCompleteHandler onComplete,
                           std::function<void()> onWaitingForCloudActionsHint);
    ~FacebookLoginOperation() override;

    // False once it has completed.
    bool Step();
    eState State() const { return m_State; }

    void FinaliseFacebookLogin(eResult result);
    void Finish(bool success);

private:
    void Begin();
    void Subscribe();
    void Unsubscribe();
    void OnLoginComplete(TessNetClient::Facebook::SignIn::ConnectFacebook& request);
    void OnLoginCancelled();
    void OnPreviousAccountConflict(std::function<void(bool)> proceed);
    void LogWaiting();
    void CallHintOnce();
    void WaitForReward();

    Ref<FacebookLoginManager> m_FacebookLoginMgr;
    std::function<void()> m_OnWaitingForCloudActionsHint;
    LoginCompleteHandler m_ExternalCompleteHandler;
    float m_LastLoggedWaitingState = 0;
    eState m_State = eState::None;
};

}  // namespace grumm
