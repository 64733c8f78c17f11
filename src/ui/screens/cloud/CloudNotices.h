#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// Says that newer progress has come down from the cloud. The only way on is to apply it.
class CloudSyncRequiredScreen : public UISingletonScreen<CloudSyncRequiredScreen> {
    TYPE(CloudSyncRequiredScreen, UISingletonScreen<CloudSyncRequiredScreen>);

public:
    std::string_view ScreenName() const override { return "CloudSyncRequired"; }

    void OnDismissed();
    void BackButton() override;
};

// Says that the cloud's save was written by a newer version of the game.
class CloudClientUpdateRequiredScreen : public UISingletonScreen<CloudClientUpdateRequiredScreen> {
    TYPE(CloudClientUpdateRequiredScreen, UISingletonScreen<CloudClientUpdateRequiredScreen>);

public:
    std::string_view ScreenName() const override { return "CloudClientUpdateRequired"; }

    // Every synchronisation finds the same again, so the profile asks this before it bothers the player.
    bool HasShownRecently() const;
    void OnUpdatePressed();
    void HideMenu() override;

    Event<> OnScreenDismissed;

private:
    float m_MinutesFrequencyToShow = 30;
    int64_t m_LastTimeShownUTC = 0;  // epoch milliseconds, by the server's clock
};

}  // namespace grumm
