#include "metagame/revive/GemTutorial.h"

#include "metagame/revive/SaveMeScreen.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"

namespace grumm {

namespace {
constexpr int kGift = 5;

}  // namespace

DESCRIBE(GemTutorial) {}

bool GemTutorial::ShouldShowGemTutorial()
{
    return !User::Instance()->Has(keys::kGems);
}

void GemTutorial::ShowMenu()
{
    Time::SetScale(0);
    Super::ShowMenu();
}

void GemTutorial::HideMenu()
{
    if (!IsScreenActive())
        return;
    Super::HideMenu();
    User::Instance()->Increment(keys::kGems, kGift);
    Time::SetScale(1);
    // A player who has just been given his first gems is given the whole countdown to spend one in, not what was left.
    SaveMeScreen::Instance()->ResetTime();
    SaveMeScreen::Instance()->ResumeTimer();
}

}  // namespace grumm
