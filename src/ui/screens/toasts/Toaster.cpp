/*
 * Fills one of three layouts with a toast and times its stay. Set stores the data and picks the
 * layout, Show plays the sound and starts the clock, and OnFrame runs the clock down and then
 * plays the slide backwards. ToastAnimComplete ends the cycle, so the state goes from In to Out to
 * Inactive.
 */
#include "ui/screens/toasts/Toaster.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tweens.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/UI.h"
#include "ui/widgets/progress/ClippedProgressBar.h"

namespace grumm {
namespace {

constexpr float kToastTime = 2;

}  // namespace

DESCRIBE(Toaster)
{
    FIELD(p_messageObject);
    FIELD(p_messageMessage);
    FIELD(p_messageCenter);
    FIELD(p_messageIcon);
    FIELD(p_messageTexture);
    FIELD(p_progressObject);
    FIELD(p_progressMessage);
    FIELD(p_progressIcon);
    FIELD(p_progressBar);
    FIELD(p_progressText);
    FIELD(p_dailyObject);
    FIELD(p_dailyFore);
    FIELD(p_dailyBack);
    METHOD(ToastAnimComplete);
}

void Toaster::Set(ToastMessageData data)
{
    _activeData = std::move(data);
    const bool isDaily = _activeData.layout == ToastMessageData::LayoutType::Daily;
    // The daily layout wins over a total. Asking for a total above 0 also keeps SetProgress from
    // dividing by zero.
    const bool isProgress = !isDaily && _activeData.total > 0;
    p_dailyObject->SetActive(isDaily);
    p_progressObject->SetActive(isProgress);
    p_messageObject->SetActive(!isDaily && !isProgress);
    if (isDaily) {
        p_dailyFore->SetText(_activeData.message);
        p_dailyBack->SetText(_activeData.rewardDesc);
    } else if (isProgress) {
        SetProgress();
    } else {
        SetMessage();
    }
}

void Toaster::SetMessage()
{
    p_messageMessage->SetText(_activeData.message);
    p_messageCenter->SetText(_activeData.message);
    SetIcon(p_messageIcon);
    p_messageTexture->SetTexture(_activeData.rewardTexture);
    // The name is read back from the widget, so this must follow SetIcon.
    const bool isIllustrated = !p_messageIcon->SpriteName().empty() || _activeData.rewardTexture;
    p_messageMessage->GetObject().SetActive(isIllustrated);
    p_messageCenter->GetObject().SetActive(!isIllustrated);
}

void Toaster::SetProgress()
{
    p_progressMessage->SetText(_activeData.message);
    SetIcon(p_progressIcon);
    p_progressText->SetText(Format("{0}/{1}", LocaliseNumber(_activeData.amount), LocaliseNumber(_activeData.total)));
    // The casts keep the fraction: 3 of 4 gives 0.75, where integers would give 0.
    p_progressBar->SetValue(float(_activeData.amount) / float(_activeData.total));
}

// An unknown name must not leave the icon of the toast before.
void Toaster::SetIcon(const Ref<Sprite>& icon) const
{
    icon->SetSpriteName({});
    UI::Instance()->SetSprite(icon, _activeData.rewardSprite);
}

void Toaster::Show()
{
    _activeData.rewardSoundIn.PlayClip();
    _state = ToastState::In;
    _timeRemain = kToastTime;
}

void Toaster::OnFrame()
{
    if (_state != ToastState::In)
        return;
    _timeRemain -= Time::UnscaledDelta();
    if (_timeRemain > 0)
        return;
    // Leaving In first makes this happen once per toast.
    _state = ToastState::Out;
    GetComponentInChildren<TweenPosition>()->PlayReverse();
    _activeData.rewardSoundOut.PlayClip();
}

void Toaster::ToastAnimComplete()
{
    // A slide that finishes while the state is In is ignored, so arriving does not end the toast.
    if (_state == ToastState::Out)
        _state = ToastState::Inactive;
}

}  // namespace grumm
