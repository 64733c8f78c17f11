/*
 * Compares the content version stored for the user with the configured one, and queues the
 * announcement through the message manager. Closing the screen stores the configured version,
 * which makes the message unready until that number rises again.
 */
#include "ui/screens/frontend/NewContent.h"

#include "game/GameController.h"
#include "kits/widgets/display/Label.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"

namespace grumm {

DESCRIBE(NewContent)
{
    FIELD(m_TitleLabel);
    FIELD(m_NewThemeLabel);
    FIELD(m_NewThemeName);
    METHOD(OnOkayPressed);
}

void NewContent::CreateMessage()
{
    // Storing the version first makes the message queued below unready, so a player still in the
    // tutorial is not shown it.
    if (!GameController::Instance()->tutorialComplete())
        WriteNewContentVersion();
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage(ScreenName());
}

void NewContent::WriteNewContentVersion()
{
    User::Instance()->Set(keys::kNewContentVersion, GRR2GlobalConfig::Instance()->NewContentVersion());
}

bool NewContent::ReadyToDisplayMessage()
{
    // With 3 stored, a configured 3 stays silent and a 4 is announced.
    return User::Instance()->Get(keys::kNewContentVersion) < GRR2GlobalConfig::Instance()->NewContentVersion();
}

void NewContent::ShowMenu()
{
    Super::ShowMenu();
    if (m_NewThemeLabel)
        m_NewThemeLabel->SetText(Localise("NewTheme_Name", Localise(m_NewThemeName)));
}

void NewContent::HideMenu()
{
    WriteNewContentVersion();
    Super::HideMenu();
}

}  // namespace grumm
