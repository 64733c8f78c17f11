#pragma once

#include "Prelude.h"
#include "game/friendchase/FriendChaser.h"
#include "ui/framework/WidgetTypes.h"

namespace engine {
class Texture;
}

namespace grumm {

// A tile beside the revive offer: two lines, and either a sprite or a picture.
class SaveMeTile : public Component {
    TYPE(SaveMeTile, Component);

public:
    void InitWithSprite(std::string_view top, std::string_view bottom, std::string_view spriteName);
    void InitWithTexture(std::string_view top, std::string_view bottom, const Ref<Texture>& texture);
    // The friend's picture is fetched when the tile is shown.
    void InitWithFriendChase(std::string_view top, std::string_view bottom,
                             const FriendChaser::FriendChaseScore& score);

private:
    void OnActivated() override;
    void OnDestroyed() override;
    void Init(std::string_view top, std::string_view bottom, bool showsSprite);

    Ref<Label> m_TopLabel;
    Ref<Label> m_BottomLabel;
    Ref<Sprite> m_Sprite;
    Ref<Picture> m_Texture;
    std::string m_SocialURL;
};

}  // namespace grumm
