/*
 * Drives two notices that a cloud synchronisation can raise. The first leads into the job that
 * applies the downloaded save, and its back button is only logged. The second sends the player to
 * the store and notes the time at which it closes, which HasShownRecently then measures from.
 */
#include "ui/screens/cloud/CloudNotices.h"

#include "TessNet/config/TessNetTime.h"
#include "debugconsole/Starwick.h"
#include "engine/device/Application.h"
#include "game/GameController.h"
#include "ui/screens/cloud/SyncJobs.h"
#include "ui/screens/service/RateMeScreen.h"

namespace grumm {

DESCRIBE(CloudSyncRequiredScreen)
{
    METHOD(OnDismissed);
}

void CloudSyncRequiredScreen::OnDismissed()
{
    GameController::Instance()->StartCloudSync(std::make_shared<CloudSyncScreens::SyncApplyDownloadedDataState>());
}

void CloudSyncRequiredScreen::BackButton()
{
    Starwick::Log(Format("Ignore back button in {0}", ScreenName()));
}

DESCRIBE(CloudClientUpdateRequiredScreen)
{
    FIELD(m_MinutesFrequencyToShow);
    METHOD(OnUpdatePressed);
}

bool CloudClientUpdateRequiredScreen::HasShownRecently() const
{
    const TimeSpan since = TessNetTime::UtcNow() - DateTime::FromEpochMilliseconds(m_LastTimeShownUTC);
    // Before the first closing the stored time is 0, so the span reaches back to 1970 and the
    // notice is not held back.
    return since.Duration().TotalMinutes() < m_MinutesFrequencyToShow;
}

void CloudClientUpdateRequiredScreen::OnUpdatePressed()
{
    const bool opened = RateMeScreen::OpenAppStoreURL();
    HideMenu();
    // Where no browser opened the store, the player is told where the update is.
    if (const Ref<RateMeScreen> store = RateMeScreen::Instance(); !opened && store)
        RateMeScreen::SayWherePageIs("CloudSync_UpdateTitle", store->StorePageUrl());
}

void CloudClientUpdateRequiredScreen::HideMenu()
{
    Super::HideMenu();
    m_LastTimeShownUTC = TessNetTime::UtcNow().ToEpochMilliseconds();
    // Raised last, so a listener that asks HasShownRecently already meets the new time.
    OnScreenDismissed.Raise();
}

}  // namespace grumm
