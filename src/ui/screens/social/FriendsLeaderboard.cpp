/*
 * Shows the friends screen, and handles the user's cloud action in each frame in which that screen
 * is active and on top.
 */
#include "ui/screens/social/FriendsLeaderboard.h"

#include "profile/user/User.h"
#include "services/achievements/QWAchievementManager.h"

namespace grumm {

DESCRIBE(FriendsLeaderboard)
{
    FIELD(m_GameCenterButton);
    METHOD(OSLeaderboards);
}

DESCRIBE(GiftBoxGive) {}
DESCRIBE(GiftBoxPage) {}
DESCRIBE(GiftBoxRewardPage) {}

void FriendsLeaderboard::ShowMenu()
{
    // The sign-in is read only here, so a later change shows at the next opening.
    if (m_GameCenterButton)
        m_GameCenterButton->SetActive(QWAchievementManager::Instance()->LoggedIn());
    Super::ShowMenu();
}

void FriendsLeaderboard::OnFrame()
{
    if (IsScreenActive() && TopScreen() == this)
        User::Instance()->HandleCloudAction();
}

void FriendsLeaderboard::OSLeaderboards()
{
    QWAchievementManager::Instance()->ShowLeaderboards();
}

}  // namespace grumm
