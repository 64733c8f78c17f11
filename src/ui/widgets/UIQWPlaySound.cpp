/*
 * Turns pointer and lifetime events into one sound: a handler compares its event with `trigger`
 * and ends in Play on a match. Pointer events must also pass CanPlay, while being enabled or
 * disabled skips that check.
 */
#include "ui/widgets/UIQWPlaySound.h"

#include "kits/widgets/controls/Button.h"
#include "kits/widgets/input/Pointer.h"
#include "ui/framework/UISoundManager.h"

namespace grumm {

DESCRIBE(UIQWPlaySound)
{
    FIELD(trigger);
    FIELD(m_SoundName);
    METHOD(Play);
}

void UIQWPlaySound::Play()
{
    const Ref<UISoundManager> sounds = UISoundManager::Instance();
    if (!sounds || m_SoundName.empty())
        return;
    if (AudioPoolRandomClip* sound = sounds->GetSound(m_SoundName))
        sound->PlayClip();
}

void UIQWPlaySound::OnActivated()
{
    if (trigger == Trigger::OnEnable)
        Play();
}

void UIQWPlaySound::OnDeactivated()
{
    if (trigger == Trigger::OnDisable)
        Play();
}

void UIQWPlaySound::OnSelect(bool isSelected)
{
    // Gaining the selection counts as hovering over under any scheme, but losing it counts as
    // hovering out only with a controller.
    if (CanPlay() && (!isSelected || Pointer::Current().scheme == Pointer::Scheme::Controller))
        OnHover(isSelected);
}

void UIQWPlaySound::OnChange(bool isOn, Trigger onStart, Trigger onEnd)
{
    // The exchange runs only when `trigger` is the starting event, so mIsOver is kept up to date
    // for OnMouseOver and OnPress alone.
    const bool isRepeat = trigger == onStart && std::exchange(mIsOver, isOn) == isOn;
    if (!isRepeat)
        PlayIfReady(isOn ? onStart : onEnd);
}

void UIQWPlaySound::PlayIfReady(Trigger event)
{
    if (trigger == event && CanPlay())
        Play();
}

bool UIQWPlaySound::CanPlay() const
{
    const Ref<Button> button = GetComponent<Button>();
    return IsEnabled() && (!button || button->IsInteractable());
}

}  // namespace grumm
