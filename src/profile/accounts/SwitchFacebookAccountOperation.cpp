#include "profile/accounts/SwitchFacebookAccountOperation.h"

#include "TessNet/client/AnonymousIdentifierManager.h"
#include "TessNet/wire/CloudDocument/Core.h"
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
    // Ended half way, as when the game quits: the device keeps what it had.
    if (m_OnComplete)
        Prefs::AbandonReplacement();
}

void SwitchFacebookAccountOperation::Begin()
{
    User::Instance()->Log("Clearing the device store, and finishing the social login");
    User::Instance()->DeinitialiseCloud();
    // What the device holds stays on its disk until the new account's document is in hand, and comes back if the
    // switch fails.
    Prefs::Save();
    Prefs::BeginReplacement();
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
        Finalise(false);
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

void SwitchFacebookAccountOperation::Finalise(bool switched)
{
    Shared<CloudDocumentManager> manager = std::exchange(m_CloudDocumentMgr, nullptr);
    manager->OnConflictOccurred.UnsubscribeAll(this);
    manager->OnDataRequiresUpgrade.UnsubscribeAll(this);
    manager->OnSynchronisationComplete.UnsubscribeAll(this);
    manager->OnSynchronisationError.UnsubscribeAll(this);
    if (!switched) {
        User::Instance()->Log("The account switch failed, so the device keeps the data that it had");
        manager->Abandon();
        Prefs::AbandonReplacement();
        // The link may have gone through, and with it the other account's identity.
        AnonymousIdentifierManager::ReloadIdentifier();
        if (m_FacebookLoginMgr)
            m_FacebookLoginMgr->ForgetLink();
        // One over the document that the device kept.
        manager = User::Instance()->CreateCloudDocumentManager();
    }
    User::Instance()->InitialiseCloud(manager);
    if (switched) {
        User::Instance()->ApplyDownloadedData();
        Prefs::KeepReplacement();
        Prefs::Save();
    } else {
        // The managers never saw the device's data go, so nothing is read again; this loads the kept document at
        // once, for the settings to write into.
        User::Instance()->CloudSync();
    }
}

void SwitchFacebookAccountOperation::Complete(const Shared<TessNetError>& error)
{
    if (const CompleteHandler complete = std::exchange(m_OnComplete, nullptr))
        complete(error);
}

void SwitchFacebookAccountOperation::OnSynchronisationComplete(bool)
{
    User::Instance()->Log("Account switch completed successfully");
    Finalise(true);
    Complete(nullptr);
}

void SwitchFacebookAccountOperation::OnConflictOccurred(const Shared<CloudDocument>& local,
                                                        const Shared<CloudDocument>& remote, AcceptDocument accept)
{
    // A blank document meets every account that has one of its own, for it counts as changed since its creation:
    // that is the switch going as it should.
    if (local && local->Content && local->Content->empty())
        User::Instance()->Log("The new account has a document of its own, which is taken");
    else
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
    Finalise(false);
    if (m_ServerErrorDelegate)
        m_ServerErrorDelegate(error);
    Complete(error);
}

}  // namespace grumm
