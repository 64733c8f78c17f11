#pragma once

#include "ui/framework/UISingletonScreen.h"
#include "ui/screens/cloud/SyncJobs.h"

namespace grumm::CloudSyncScreens {

// Covers the game in its CloudSyncing state. It runs one job, and ends that state when the job is done, but never so
// soon that it would only flash.
class CloudSynchronisingScreen : public UISingletonScreen<CloudSynchronisingScreen> {
    TYPE(CloudSynchronisingScreen, UISingletonScreen<CloudSynchronisingScreen>);

public:
    std::string_view ScreenName() const override { return "CloudSynchronising"; }

    // The job is started when the screen is shown. It may be null.
    void InitialiseWithState(std::shared_ptr<ISyncJob> job) { m_SyncJob = std::move(job); }

    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override;

private:
    void OnFrame() override;

    Ref<Picture> m_SplashTexture;
    bool m_HoldsSplash = false;
    double m_ShownTime = 0;  // real time
    std::shared_ptr<ISyncJob> m_SyncJob;
};

}  // namespace grumm::CloudSyncScreens
