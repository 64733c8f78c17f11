#pragma once

#include "TessNet/wire/CloudDocument/Core.h"
#include "profile/settings/UserBase.h"
#include "support/CloudWorld.h"

namespace grumm {

// A profile that notes what it is told, and leaves every decision to the test.
class TestUser : public UserBase {
    TYPE(TestUser, UserBase);

public:
    bool IsSavingEnabled() const override { return savingEnabled; }

    bool savingEnabled = true;
    bool validates = false;  // declares the int Coins
    int cloudVersion = 1;

    int freshInstalls = 0;
    int downloads = 0;
    int updateNotices = 0;
    int upgrades = 0;
    Shared<CloudDocument> local;
    Shared<CloudDocument> remote;
    AcceptDocument accept;

private:
    void OnCreated() override;

    int LocalDataStructureVersion() const override { return 1; }
    int CloudDataStructureVersion() const override { return cloudVersion; }
    float CloudSyncPeriod() const override { return 60; }

    void OnLoadedNewLocalDataStructureVersion(int) override {}
    void OnLoadedFreshInstall() override { ++freshInstalls; }
    void Cloud_OnDataDownloaded() override { ++downloads; }
    void Cloud_OnClientUpgradeRequired() override { ++updateNotices; }
    void Cloud_OnSynchronisationError(const Shared<TessNetError>&) override {}
    void Cloud_OnConflictOccurred(const Shared<CloudDocument>&, const Shared<CloudDocument>&, AcceptDocument) override;
    // Adds Upgraded, the saved version, to the content.
    void Cloud_OnDataRequiresUpgrade(int savedVersion, CloudContent content, StoreUpgradedContent store) override;
};

}  // namespace grumm
