#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// The HUD's widget that shows how far ahead the chased friend still is.
class FriendChaserController : public Component {
    TYPE(FriendChaserController, Component);

public:
    void Init(int friendValue, int ownValue);
    void SetProgress(int ownValue);

    // For the friend's picture.
    const Ref<Picture>& texture() const { return m_Texture; }
    const Ref<TweenPosition>& GetTweenPosition() const { return m_TweenPosition; }

private:
    Ref<Label> m_Score;
    Ref<Picture> m_Texture;
    Ref<Sprite> m_ProgressBar;
    Ref<TweenPosition> m_TweenPosition;
    int m_Distance = 0;  // the friend's value
};

}  // namespace grumm
