/*
 * Follows one PickupHandler at a time, reading its time left each frame and reacting to its two
 * events. OnTimeEnd fades the bar, OnRemoved slides it out, and the end of that slide lets go of
 * the handler and calls the owner. Initialise undoes what an earlier use left behind, so a bar can
 * be reused.
 */
#include "game/pickups/widgets/PickupBar.h"

#include "game/pickups/Pickup.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tweens.h"

namespace grumm {

DESCRIBE(PickupBar)
{
    FIELD(progressBar);
    FIELD(icon);
    FIELD(quantity);
    FIELD(tweenPosition);
    FIELD(tweenAlpha);
}

void PickupBar::Initialise(PickupHandlerPtr handler, OutComplete onOutComplete)
{
    ForgetHandler();
    m_PickupHandler = std::move(handler);
    m_PickupBarOutCompleteAction = std::move(onOutComplete);
    Pickup = m_PickupHandler->Pickup();
    m_PickupHandler->OnTimeEnd.Subscribe(this, &PickupBar::OnTimeEnd);
    m_PickupHandler->OnRemoved.Subscribe(this, &PickupBar::OnRemoved);

    // A listener left from an interrupted slide out would otherwise fire when this slide in ends.
    tweenPosition->OnFinished().Clear();
    tweenPosition->Replay();
    ResetFade();
    icon->SetSpriteName(PickupIconName(Pickup == ePickups::BoostStart ? ePickups::Zuzezazidov : Pickup));
    SetProgress(1);
}

void PickupBar::SetProgress(float progress)
{
    m_Progress = Clamp01(progress);
    progressBar->SetFillAmount(m_Progress);
}

void PickupBar::OnFrame()
{
    // With 3 seconds left of 12 the bar stands at 0.25.
    if (m_PickupHandler)
        SetProgress(InverseLerp(0, m_PickupHandler->Duration(), m_PickupHandler->TimeLeft()));
}

void PickupBar::OnTimeEnd(PickupHandler&)
{
    SetProgress(0);
    tweenAlpha->PlayForward();
}

void PickupBar::OnRemoved(PickupHandler&)
{
    // Added only now, so the end of the slide in does not count as the bar being done.
    tweenPosition->OnFinished().Add(this, &PickupBar::OnOutComplete);
    // Starts the way out from fully in, even if the slide in was cut short.
    tweenPosition->SetFactor(1);
    tweenPosition->PlayReverse();
}

void PickupBar::OnOutComplete()
{
    tweenPosition->OnFinished().Clear();
    ResetFade();
    ForgetHandler();
    // The member is emptied before the call, so the owner may call Initialise from inside it and
    // the new callback survives.
    std::exchange(m_PickupBarOutCompleteAction, nullptr)(this);
}

void PickupBar::ResetFade()
{
    tweenAlpha->ResetToBeginning();
    tweenAlpha->SetEnabled(false);
    tweenAlpha->SetValue(1);
}

void PickupBar::ForgetHandler()
{
    // Does nothing without a handler, as on first use. The local pointer keeps the handler alive
    // while both events are unsubscribed.
    if (const PickupHandlerPtr handler = std::exchange(m_PickupHandler, nullptr)) {
        handler->OnTimeEnd.UnsubscribeAll(this);
        handler->OnRemoved.UnsubscribeAll(this);
    }
}

}  // namespace grumm
