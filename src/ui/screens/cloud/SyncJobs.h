#pragma once

#include "Prelude.h"
#include "profile/settings/CloudTypes.h"

namespace grumm {
class FacebookLoginManager;
}

namespace grumm::CloudSyncScreens {

// Work on the profile that is done behind the synchronising screen, where nothing else reads or writes it.
class ISyncJob {
public:
    virtual ~ISyncJob() = default;

    virtual void Start() = 0;
    // Called each frame in which that screen is in front, until it answers false.
    virtual bool Step() = 0;
};

// Replaces the settings by those that have come down from the cloud.
class SyncApplyDownloadedDataState final : public ISyncJob {
public:
    void Start() override {}
    bool Step() override;
};

// Changes the account that this device plays, behind the synchronising screen. The completion learns whether the
// other account's document came down; after a failure the device keeps an empty profile.
class SyncSwitchFacebookAccountsState final : public ISyncJob, public Tracked {
public:
    SyncSwitchFacebookAccountsState(Ref<FacebookLoginManager> manager, std::function<void()> continueLogin,
                                    std::function<void(bool success)> onComplete);

    void Start() override;
    bool Step() override;

private:
    Routine Switch();
    void OnResetComplete(const Shared<TessNetError>& error);

    Ref<FacebookLoginManager> m_FacebookLoginMgr;
    std::function<void()> m_ContinueLogin;
    std::function<void(bool)> m_OnComplete;
    std::optional<Routine> m_Routine;
    bool m_WaitingForReset = false;
};

}  // namespace grumm::CloudSyncScreens
