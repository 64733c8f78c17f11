#pragma once

#include "Prelude.h"
#include "kits/widgets/input/PointerListener.h"

namespace grumm {

// Plays a sound of the UISoundManager on an event of its object. A button on the object that is off silences the
// pointer's events.
class UIQWPlaySound : public Component, public PointerListener {
    TYPE(UIQWPlaySound, Component);

public:
    ENUM(Trigger, OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, Custom, OnEnable, OnDisable);

    // Whatever the trigger.
    void Play();

    Trigger trigger = Trigger::OnClick;
    std::string m_SoundName;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnClick() override { PlayIfReady(Trigger::OnClick); }
    void OnHover(bool isOver) override { OnChange(isOver, Trigger::OnMouseOver, Trigger::OnMouseOut); }
    void OnPress(bool isDown) override { OnChange(isDown, Trigger::OnPress, Trigger::OnRelease); }
    void OnSelect(bool isSelected) override;
    void OnChange(bool isOn, Trigger onStart, Trigger onEnd);
    void PlayIfReady(Trigger event);
    bool CanPlay() const;

    bool mIsOver = false;
};

}  // namespace grumm
