#include "profile/accounts/SwitchFacebookAccountOperation.h"

#include "TessNet/wire/Facebook/SignIn.h"
#include "engine/device/Prefs.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "profile/settings/CloudDocumentManager.h"
#include "profile/user/User.h"

namespace grumm {

using TessNetClient::Facebook::SignIn::ConnectFacebook;

SwitchFacebookAccountOperation::SwitchFacebookAccountOperation(Ref<FacebookLoginManager> manager,
                                                               std::function<void()> continueLogin,
                                                               UpgradeHandler onDataRequiresUpgrade,
                                                               ErrorHandler onServerError, CompleteHandler onComplete)
    : m_FacebookLoginMgr(std::move(manager)), m_ContinueWithFacebookLoginAction(std::move(continueLogin)),
      m_DataRequiresUpgradeDelegate(std::move(onDataRequiresUpgrade)), m_ServerErrorDelegate(std::move(onServerError)),
      m_OnComplete(std::move(onComplete))
{
}

SwitchFacebookAccountOperation::~SwitchFacebookAccountOperation()
{
    if (m_FacebookLoginMgr)
        m_FacebookLoginMgr->FacebookLoginComplete.UnsubscribeAll(this);
    if (m_CloudDocumentMgr)
        m_CloudDocumentMgr->Abandon();
}

void SwitchFacebookAccountOperation::Begin()
{
    User::Instance()->Log("Clearing the device store, and finishing the social login");
    User::Instance()->DeinitialiseCloud();
    Prefs::DeleteAll();
    Prefs::Save();
    m_FacebookLoginMgr->FacebookLoginComplete.Subscribe(this, &SwitchFacebookAccountOperation::OnLoginComplete);
    if (m_ContinueWithFacebookLoginAction)
        m_ContinueWithFacebookLoginAction();
}

void SwitchFacebookAccountOperation::OnLoginComplete(ConnectFacebook& request)
{
    m_FacebookLoginMgr->FacebookLoginComplete.UnsubscribeAll(this);
    m_CloudDocumentMgr = User::Instance()->CreateCloudDocumentManager();
    if (request.tessnetError) {
        User::Instance()->Log("Facebook login error:" + request.tessnetError->message);
        const Shared<TessNetError> error = request.tessnetError;
        Finalise();
        return Complete(error);
    }
    User::Instance()->Log("Facebook login complete");
    CloudDocumentManager& manager = *m_CloudDocumentMgr;
    manager.OnConflictOccurred.Subscribe(this, &SwitchFacebookAccountOperation::OnConflictOccurred);
    manager.OnDataRequiresUpgrade.Subscribe(this, &SwitchFacebookAccountOperation::OnDataRequiresUpgrade);
    manager.OnSynchronisationComplete.Subscribe(this, &SwitchFacebookAccountOperation::OnSynchronisationComplete);
    manager.OnSynchronisationError.Subscribe(this, &SwitchFacebookAccountOperation::OnSynchronisationError);
    manager.Synchronise(false);
}

void SwitchFacebookAccountOperation::Finalise()
{
    const Shared<CloudDocumentManager> manager = std::exchange(m_CloudDocumentMgr, nullptr);
    manager->OnConflictOccurred.UnsubscribeAll(this);
    manager->OnDataRequiresUpgrade.UnsubscribeAll(this);
    manager->OnSynchronisationComplete.UnsubscribeAll(this);
    manager->OnSynchronisationError.UnsubscribeAll(this);
    User::Instance()->InitialiseCloud(manager);
    User::Instance()->ApplyDownloadedData();
}

void SwitchFacebookAccountOperation::Complete(const Shared<TessNetError>& error)
{
    if (const CompleteHandler complete = std::exchange(m_OnComplete, nullptr))
        complete(error);
}

void SwitchFacebookAccountOperation::OnSynchronisationComplete(bool)
{
    User::Instance()->Log("Account switch completed successfully");
    Finalise();
    Complete(nullptr);
}

void SwitchFacebookAccountOperation::OnConflictOccurred(const Shared<CloudDocument>&,
                                                        const Shared<CloudDocument>& remote, AcceptDocument accept)
{
    Log::Error("WARNING: ResetDataOperation did not expect a conflict since starting with a blank CloudDocument. "
               "Automatically accepting remote.");
    accept(remote);
}

void SwitchFacebookAccountOperation::OnDataRequiresUpgrade(int savedVersion, CloudContent content,
                                                           StoreUpgradedContent store)
{
    if (m_DataRequiresUpgradeDelegate)
        m_DataRequiresUpgradeDelegate(savedVersion, std::move(content), std::move(store));
}

void SwitchFacebookAccountOperation::OnSynchronisationError(const Shared<TessNetError>& error)
{
    User::Instance()->Log("Account switch Failed with sync error:" + (error ? error->message : std::string()));
    Finalise();
    if (m_ServerErrorDelegate)
        m_ServerErrorDelegate(error);
    Complete(error);
}

}  // namespace grumm
