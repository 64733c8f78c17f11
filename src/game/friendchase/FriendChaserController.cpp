/*
 * Turns the gap between the friend's value and the player's into a bar fill and a number, with
 * SetProgress measuring against the value that Init stored.
 */
#include "game/friendchase/FriendChaserController.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tweens.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {

namespace {

// The part of the bar that lies behind the friend's picture.
constexpr float kLeastFill = 0.274f;

}  // namespace

DESCRIBE(FriendChaserController)
{
    FIELD(m_Score);
    FIELD(m_Texture);
    FIELD(m_ProgressBar);
    FIELD(m_TweenPosition);
}

void FriendChaserController::Init(int friendValue, int ownValue)
{
    m_Distance = friendValue;
    SetProgress(ownValue);
}

void FriendChaserController::SetProgress(int ownValue)
{
    const float share = m_Distance > 0 ? float(ownValue) / float(m_Distance) : 1;
    // With 200 to reach and 50 done the share is 0.25, so the fill is 0.4555 and the label shows
    // 150.
    m_ProgressBar->SetFillAmount(Lerp(kLeastFill, 1.0f, share));
    m_Score->SetText(LocaliseNumber(std::max(m_Distance - ownValue, 0)));
}

}  // namespace grumm
