#pragma once

#include "profile/settings/SettingKeys.h"
#include "profile/settings/UserBase.h"

namespace grumm {

// The game's profile, through which every subsystem keeps its settings. It is created before the other managers.
//     User::Instance()->Set(keys::kBestScore, score);
class FacebookLoginManager;
class SwitchFacebookAccountOperation;

class User : public UserBase {
    TYPE(User, UserBase);

public:
    static Ref<User> Instance() { return static_cast<User*>(UserBase::Instance().Get()); }
    ~User() override;

    int BestScore() const { return Get(keys::kBestScore); }

    // Not during a run, unless it is paused, nor while the synchronising screen works.
    bool IsSavingEnabled() const override;

    // For the screens on which the cloud may interrupt the player, once a frame: lets a paused synchronisation go on,
    // and shows whichever screen it then asks for.
    void HandleCloudAction();
    void LogMetricCloudDataUsed();
    // Throws this device's data away for that of the account which the login goes on to link. The completion gets
    // the error, or null.
    void BeginSwitchFacebookAccount(Ref<FacebookLoginManager> lFacebookLoginMgr,
                                    std::function<void()> lContinueWithFacebookLoginAction,
                                    std::function<void(const Shared<TessNetError>&)> lOnComplete);

    // Whether the player owns a store item, by its id or its name. Id 0 is never owned.
    bool CheckPurchase(int id);
    bool CheckPurchase(std::string_view name);
    // Records the item as owned. The answer is always false.
    bool Purchase(int id);
    // In the order of acquisition; nothing until the first of the three calls above, and again after a download.
    const std::optional<std::vector<int>>& PurchaseList() const { return m_PurchaseList; }

    // The settings were replaced by the cloud's: whoever keeps a copy of one reads it again.
    Event<> OnCloudDataDownloaded;
    // Without a handler, a document of an older data structure is kept as it is.
    Event<int, CloudContent, StoreUpgradedContent> OnDataRequiresUpgrade;

private:
    void OnCreated() override;
    void OnFirstFrame() override;

    int LocalDataStructureVersion() const override { return 5; }
    int CloudDataStructureVersion() const override { return 1; }
    float CloudSyncPeriod() const override { return 60; }

    void OnLoadedNewLocalDataStructureVersion(int previousVersion) override;
    void OnLoadedFreshInstall() override;
    void Cloud_OnDataDownloaded() override;
    void Cloud_OnConflictOccurred(const Shared<CloudDocument>& local, const Shared<CloudDocument>& remote,
                                  AcceptDocument accept) override;
    // Refuses a count that no player could have.
    std::string CloudValueProblem(std::string_view key, const SettingValue& value) const override;
    // Sets in the kept save each one-way flag that the other save has set.
    void KeepOneWayFlags(const CloudDocument& dropped, CloudDocument& kept, bool keptIsLocal);
    void Cloud_OnClientUpgradeRequired() override;
    void Cloud_OnClientUpgradeAcknowledged();
    void Cloud_OnDataRequiresUpgrade(int savedVersion, CloudContent content, StoreUpgradedContent store) override;
    // The error has been logged, and the next synchronisation tries again.
    void Cloud_OnSynchronisationError(const Shared<TessNetError>&) override {}

    std::vector<int>& GetPurchases();

    std::optional<std::vector<int>> m_PurchaseList;
    std::unique_ptr<SwitchFacebookAccountOperation> m_CurrentResetOperation;
    // The one that has completed, kept until the next switch: it may still be unwinding its own call.
    std::unique_ptr<SwitchFacebookAccountOperation> m_FinishedResetOperation;
};

}  // namespace grumm
