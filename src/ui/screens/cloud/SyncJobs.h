#pragma once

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

}  // namespace grumm::CloudSyncScreens
