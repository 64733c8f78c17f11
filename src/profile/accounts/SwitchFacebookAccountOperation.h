#pragma once

#include "Prelude.h"
#include "profile/settings/CloudTypes.h"

namespace TessNetClient::Facebook::SignIn {
struct ConnectFacebook;
}

namespace grumm {

class CloudDocumentManager;
class FacebookLoginManager;

// Changes the account that this device plays: lets the login go on with the link, takes over the other account's
// cloud document, and only then throws the device's data away. Until then the disk keeps it, and a switch that fails
// puts it back. It never shows a conflict: the local document starts empty.
class SwitchFacebookAccountOperation : public Tracked {
public:
    using UpgradeHandler = std::function<void(int, CloudContent, StoreUpgradedContent)>;
    using ErrorHandler = std::function<void(const Shared<TessNetError>&)>;
    using CompleteHandler = std::function<void(const Shared<TessNetError>& errorOrNull)>;

    SwitchFacebookAccountOperation(Ref<FacebookLoginManager> manager, std::function<void()> continueLogin,
                                   UpgradeHandler onDataRequiresUpgrade, ErrorHandler onServerError,
                                   CompleteHandler onComplete);
    ~SwitchFacebookAccountOperation() override;

    void Begin();

private:
    void OnLoginComplete(TessNetClient::Facebook::SignIn::ConnectFacebook& request);
    // Hands the profile the new account's document, or puts back what the device held.
    void Finalise(bool switched);
    void Complete(const Shared<TessNetError>& error);
    void OnSynchronisationComplete(bool hasChanges);
    void OnConflictOccurred(const Shared<CloudDocument>& local, const Shared<CloudDocument>& remote,
                            AcceptDocument accept);
    void OnDataRequiresUpgrade(int savedVersion, CloudContent content, StoreUpgradedContent store);
    void OnSynchronisationError(const Shared<TessNetError>& error);

    Ref<FacebookLoginManager> m_FacebookLoginMgr;
    std::function<void()> m_ContinueWithFacebookLoginAction;
    UpgradeHandler m_DataRequiresUpgradeDelegate;
    ErrorHandler m_ServerErrorDelegate;
    CompleteHandler m_OnComplete;
    Shared<CloudDocumentManager> m_CloudDocumentMgr;
};

}  // namespace grumm
