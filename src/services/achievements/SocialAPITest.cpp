/*
 * Sets what is visible once per activation, from the manager's state at that moment, so a later
 * sign-in shows only at the next activation.
 */
#include "services/achievements/SocialAPITest.h"

#include "kits/widgets/display/Sprite.h"
#include "services/achievements/QWAchievementManager.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

DESCRIBE(SocialAPITest) {}

void SocialAPITest::OnActivated()
{
    const Ref<QWAchievementManager> service = QWAchievementManager::Instance();
    // A missing manager counts as signed out.
    const bool signedIn = service && service->LoggedIn();
    for (Transform& child : GetTransform().Children())
        child.GetObject().SetActive(signedIn);

    const std::pair<std::string_view, bool> looks[] = {
        {"ManagedSprite GPGLeaderobard", true},
        {"ManagedSprite GPGAchievement", true},
        {"ManagedSprite DefaultLeaderboard", false},
        {"ManagedSprite DefaultAchievement", false},
    };
    // Runs after the children were switched, so for a sprite that is itself a direct child this
    // value wins.
    for (const auto& [name, shown] : looks) {
        if (const Ref<Sprite> sprite = UIScreen::GetSprite(name))
            sprite->GetObject().SetActive(shown);
    }
}

}  // namespace grumm
