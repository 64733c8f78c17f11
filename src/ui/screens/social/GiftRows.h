#pragma once

#include "Prelude.h"
#include "TessNet/wire/GrummRumble2/Gifting.h"
#include "TessNet/wire/Leaderboards/Standard.h"

namespace kits {
class Button;
class Label;
class Picture;
}  // namespace kits

namespace grumm {

// A friend to whom a gift can go.
class GiftFriendRow : public Component {
    TYPE(GiftFriendRow, Component);

public:
    using LeaderboardEntry = TessNetClient::Leaderboards::Standard::LeaderboardEntry;

    void Init(Shared<LeaderboardEntry> entry, std::string_view name, Color rowColour, Color rowTextColour,
              Ref<Component> owner);

private:
    void OnDestroyed() override;

    Ref<Picture> m_ProfilePicture;
    Ref<Label> m_PlayerName;
    Ref<Button> m_Button;
    Shared<LeaderboardEntry> m_Data;
};

// A gift that a friend sent, with a button that collects it.
class GiftListTile : public Component {
    TYPE(GiftListTile, Component);

public:
    void Init(const Shared<TessNetClient::GrummRumble2::Gifting::GiftBulletin>& bulletin, Callback<> collect);

private:
    void OnDestroyed() override;

    Ref<Picture> m_Avatar;
    Ref<Label> m_Label;
    Ref<Button> m_Button;
};

}  // namespace grumm
