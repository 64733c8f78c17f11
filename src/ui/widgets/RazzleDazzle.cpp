/*
 * Makes sparkles light up one at a time, with random pauses. OnFrame counts down the time of the
 * current state and then steps to the next, wrapping round at the end. SetState gets the new
 * duration from a random range or from the tweens it starts. FadeIn picks the sparkle that FadeOut
 * later dims.
 */
#include "ui/widgets/RazzleDazzle.h"

#include "engine/math/Random.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tweens.h"
#include "ui/framework/UIUtil.h"

namespace grumm {

DESCRIBE(RazzleDazzle)
{
    FIELD(m_sparkles);
    FIELD(m_StartMinTime);
    FIELD(m_StartMaxTime);
    FIELD(minTime);
    FIELD(maxTime);
    METHOD(ResetRazzleDazzle);
    METHOD(OnStart);
    METHOD(SetActive);
    METHOD(SetActiveTrueCallback);
}

// A fade that returns 0 has nothing to play, and the next frame moves on.
void RazzleDazzle::SetState(EState state)
{
    _state = state;
    if (state == EState::kWait)
        _stateTimeRemain = Random::Range(minTime, maxTime);
    else if (state == EState::kFadeIn)
        _stateTimeRemain = FadeIn();
    else if (state == EState::kFadeOut)
        _stateTimeRemain = FadeOut();
}

void RazzleDazzle::ResetRazzleDazzle()
{
    for (const Ref<Sprite>& sparkle : m_sparkles)
        sparkle->SetAlpha(0);
}

void RazzleDazzle::SetActive(bool active)
{
    // The pulse and the button above it are opposites: while one is enabled the other is not.
    if (const Ref<TweenScale> pulse = GetComponent<TweenScale>()) {
        pulse->ResetToBeginning();
        pulse->SetEnabled(active);
    }
    if (const Ref<Button> button = GetComponentInParents<Button>())
        button->SetEnabled(!active);
}

void RazzleDazzle::OnActivated()
{
    // Set directly instead of through SetState, because the first wait has its own range.
    _state = EState::kWait;
    _stateTimeRemain = Random::Range(m_StartMinTime, m_StartMaxTime);
    // Tweens are stopped before the alpha is cleared, or a running fade could write over it.
    for (const Ref<Sprite>& sparkle : m_sparkles)
        UIUtil::DisableAllTweens(sparkle);
    ResetRazzleDazzle();
}

void RazzleDazzle::OnFrame()
{
    _stateTimeRemain -= Time::FixedDelta();
    if (_stateTimeRemain <= 0)
        SetState(EState((int(_state) + 1) % int(EState::Count)));
}

float RazzleDazzle::FadeIn()
{
    if (m_sparkles.empty())
        return 0;
    _currentSparkle = m_sparkles[Random::Range(0, static_cast<int>(m_sparkles.size()))];
    const Ref<Tween> fade = _currentSparkle->GetComponent<TweenAlpha>();
    if (!fade) {
        Log::Error(Format("Missing alpha tween on object {0} in {1}", _currentSparkle->Name(), Name()));
        return 0;
    }
    const Ref<Tween> spin = _currentSparkle->GetComponent<TweenRotation>();
    const Ref<Tween> growth = _currentSparkle->GetComponent<TweenScale>();
    for (const Ref<Tween>& tween : {fade, spin, growth}) {
        if (tween)
            tween->Replay();
    }
    // Leaves room for the fade-out within the spin. A spin of 1 second and a fade of 0.25 give
    // 0.75, and the fade-out fills the rest.
    return spin ? spin->Duration() - fade->Duration() : fade->Duration();
}

float RazzleDazzle::FadeOut()
{
    // No sparkle has been picked if the list was empty.
    const Ref<TweenAlpha> fade = _currentSparkle ? _currentSparkle->GetComponent<TweenAlpha>() : nullptr;
    if (!fade)
        return 0;
    fade->PlayReverse();
    return fade->Duration();
}

}  // namespace grumm
