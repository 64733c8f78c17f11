#pragma once

#include "Prelude.h"
#include "TessNet/wire/Leaderboards/Standard.h"

namespace kits {
class Button;
class Label;
class Picture;
class Sprite;
}  // namespace kits

namespace grumm {

class ClippedProgressBar;

// A row of a leaderboard: position, name, score, the player's picture, and a medal for a decorated entry. The
// player's own row takes colours of its own.
class LeaderboardTile : public Component {
    TYPE(LeaderboardTile, Component);

public:
    using LeaderboardEntry = TessNetClient::Leaderboards::Standard::LeaderboardEntry;
    using SocialUser = TessNetClient::UserAccount::Common::BasicSocialUserInformation;

    // The owner runs the picture's download; without one, the row runs it itself.
    virtual void Init(Shared<LeaderboardEntry> entry, std::string_view position, Color rowColour, Color rowTextColour,
                      Color meRowColour, Color meRowTextColour, Ref<Component> owner);
    const Shared<LeaderboardEntry>& Data() const { return m_Data; }

protected:
    void OnDestroyed() override;
    void ShowPicture(const SocialUser& user, const Ref<Component>& owner, std::string_view rowName,
                     bool onlyWhileOwnerActive);

    Ref<Label> m_PlayerPos;
    Ref<Picture> m_ProfilePicture;
    Ref<Label> m_PlayerName;
    Ref<Label> m_ResultLabel;
    Ref<Sprite> m_Award;
    Ref<Sprite> m_BackgroundSprite;

    Shared<LeaderboardEntry> m_Data;
};

// A friend's row: the leaderboard row with the friend's race count and a button that collects their races.
class RunCountLeaderboardTile : public LeaderboardTile {
    TYPE(RunCountLeaderboardTile, LeaderboardTile);

public:
    using LeaderboardTile::Init;
    void Init(const Shared<SocialUser>& user, int runs, std::string_view position, Color rowColour, Color rowTextColour,
              Callback<> collect, Callback<> poke, Ref<Component> owner);
    // Positions count from 1.
    void Init(const Shared<LeaderboardEntry>& entry, int runs, int position, Color rowColour, Color rowTextColour,
              Callback<> collect, Callback<> poke, Ref<Component> owner);
    void Init(const Shared<SocialUser>& user, int runs, int score, std::string_view position, Color rowColour,
              Color rowTextColour, Callback<> collect, Callback<> poke, bool isMe, Ref<Component> owner);

    // After a collect: the races are gone, and so are their button and count.
    void RefreshUI(int runs);
    const Ref<Button>& CollectButton() const { return m_CollectButton; }

private:
    Ref<Button> m_CollectButton;
    Ref<SceneObject> m_RunsPanel;
    Ref<ClippedProgressBar> m_Progress;
    Ref<Button> m_Poke;
    Ref<Label> m_RunCountLabel;
};

}  // namespace grumm
