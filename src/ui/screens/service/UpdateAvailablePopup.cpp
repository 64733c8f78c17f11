/*
 * Queues the update notice and offers it only while this build is older than the version that the
 * configuration requires; its button opens the same store page as the rating screen.
 */
#include "ui/screens/service/UpdateAvailablePopup.h"

#include "TessNet/config/BuildConfig.h"
#include "base/VersionNumber.h"
#include "services/config/GRR2StaticConfig.h"
#include "services/messages/MessageManager.h"
#include "ui/screens/service/RateMeScreen.h"

namespace grumm {

DESCRIBE(UpdateAvailablePopup)
{
    METHOD(UpdateCallback);
}

bool UpdateAvailablePopup::ReadyToDisplayMessage()
{
    const Ref<GRR2StaticConfig> config = GRR2StaticConfig::Instance();
    // Without a configuration nothing is shown, and equal versions do not count as older.
    return config && VersionNumber(BuildConfig::GetData("AppVersion")) < VersionNumber(config->requiredServerVersion());
}

void UpdateAvailablePopup::CreateMessage()
{
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage("UpdateAvailable");
}

void UpdateAvailablePopup::UpdateCallback()
{
    if (!RateMeScreen::OpenAppStoreURL())
        RateMeScreen::SayWherePageIs("UpdateAvailable", RateMeScreen::Instance()->StorePageUrl());
}

}  // namespace grumm
