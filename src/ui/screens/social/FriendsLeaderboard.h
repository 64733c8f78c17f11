#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// The screen of the friends page. Its platform button opens the game service's own leaderboards, and shows only while
// the player is signed in to the service.
class FriendsLeaderboard : public UISingletonScreen<FriendsLeaderboard> {
    TYPE(FriendsLeaderboard, UISingletonScreen<FriendsLeaderboard>);

public:
    std::string_view ScreenName() const override { return "FriendsLeaderboard"; }
    void ShowMenu() override;
    void HideMenu() override { Super::HideMenu(); }
    void OSLeaderboards();

private:
    void OnFrame() override;

    Ref<SceneObject> m_GameCenterButton;
};

// The gift screens, which have nothing of their own yet.
class GiftBoxGive : public UISingletonScreen<GiftBoxGive> {
    TYPE(GiftBoxGive, UISingletonScreen<GiftBoxGive>);
};

class GiftBoxPage : public UISingletonScreen<GiftBoxPage> {
    TYPE(GiftBoxPage, UISingletonScreen<GiftBoxPage>);
};

class GiftBoxRewardPage : public UIScreen {
    TYPE(GiftBoxRewardPage, UIScreen);
};

}  // namespace grumm
