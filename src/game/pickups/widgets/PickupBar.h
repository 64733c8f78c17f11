#pragma once

#include "game/pickups/PickupHandler.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Shows one running pick-up as an icon with a draining bar. It fades when the time is up and slides out when the
// handler is removed; then its owner is told, and may use it again.
class PickupBar : public Component {
    TYPE(PickupBar, Component);

public:
    using OutComplete = Callback<const Ref<PickupBar>&>;

    // It slides in as soon as it is active.
    void Initialise(PickupHandlerPtr handler, OutComplete onOutComplete);

    float progress() const { return m_Progress; }
    void SetProgress(float progress);

    Ref<Sprite> progressBar;
    Ref<Sprite> icon;
    Ref<Label> quantity;
    Ref<TweenPosition> tweenPosition;
    Ref<TweenAlpha> tweenAlpha;
    ePickups Pickup = ePickups::None;

private:
    void OnFrame() override;
    void OnTimeEnd(PickupHandler&);
    void OnRemoved(PickupHandler&);
    void OnOutComplete();
    void ResetFade();
    void ForgetHandler();

    float m_Progress = 0;
    OutComplete m_PickupBarOutCompleteAction;
    PickupHandlerPtr m_PickupHandler;
};

}  // namespace grumm
