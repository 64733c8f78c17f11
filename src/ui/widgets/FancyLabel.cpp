/*
 * Takes a text notice through its intro, an optional timed stay and its outro. Show stores the
 * callbacks and plays the intro, and either Hide or the timer leads to PlayOutro, whose end
 * switches the object off and reports.
 */
#include "ui/widgets/FancyLabel.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/tween/Tween.h"

namespace grumm {
namespace {

void PlayGroup(const std::vector<Ref<Tween>>& tweens, bool forward, const Callback<>& onFinished)
{
    for (const Ref<Tween>& tween : tweens) {
        // The intro tweens may serve as the outro too, so the handler of the earlier play must go.
        tween->OnFinished().Clear();
        tween->Play(forward);
        tween->ResetToBeginning();
    }
    if (!tweens.empty())
        tweens.front()->OnFinished().Set(onFinished);
}

}  // namespace

DESCRIBE(FancyLabel)
{
    FIELD(m_Label);
    FIELD(m_IntroTweens);
    FIELD(m_OutroTweens);
    FIELD(m_RecycleIntroForOutro);
    METHOD(HideImmediate);
}

void FancyLabel::Show(std::string_view message, float duration, Callback<> onIntroComplete, Callback<> onOutroComplete)
{
    m_Label->SetText(message);
    m_OnIntroComplete = std::move(onIntroComplete);
    m_OnOutroComplete = std::move(onOutroComplete);
    GetObject().SetActive(true);
    PlayGroup(m_IntroTweens, true, {this, &FancyLabel::_OnIntroComplete});
    // The time runs from the start of the intro, not its end.
    if (duration > 0)
        StartRoutine(HideAfter(duration));
}

void FancyLabel::Hide(Callback<> onComplete)
{
    StopAllRoutines();
    if (onComplete)
        m_OnOutroComplete = std::move(onComplete);
    // On a label that is hidden already, the outro would wait and spoil the next showing.
    if (GetObject().IsActiveInHierarchy())
        PlayOutro();
}

void FancyLabel::HideImmediate()
{
    // Drops the timer and skips the outro, so the outro callback is not run from here.
    StopAllRoutines();
    GetObject().SetActive(false);
}

void FancyLabel::_OnIntroComplete()
{
    m_OnIntroComplete();
}

void FancyLabel::_OnOutroComplete()
{
    // Hidden before the callback, so that a callback which shows the label again is not undone.
    GetObject().SetActive(false);
    m_OnOutroComplete();
}

Routine FancyLabel::HideAfter(float delay)
{
    co_yield Wait::Seconds(delay);
    PlayOutro();
}

void FancyLabel::PlayOutro()
{
    const Callback<> onFinished(this, &FancyLabel::_OnOutroComplete);
    if (!m_OutroTweens.empty())
        PlayGroup(m_OutroTweens, true, onFinished);
    else if (m_RecycleIntroForOutro)
        PlayGroup(m_IntroTweens, false, onFinished);
}

}  // namespace grumm
