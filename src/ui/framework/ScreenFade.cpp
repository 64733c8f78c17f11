/*
 * Runs fades as a small state machine. FadeScreen sets the starting look and the state, OnFrame
 * waits out the delay and starts the tween, and the tween's end calls FadeCallback, which hides
 * the panel after a reveal and passes the call on. OnFirstFrame has to find the panel before any
 * of this can work.
 */
#include "ui/framework/ScreenFade.h"

#include "debugconsole/Starwick.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tweens.h"

namespace grumm {
namespace {

constexpr std::string_view kFlashPanel = "Flash";
constexpr float kTweenDelay = 0.001f;
constexpr float kAlmostClear = 0.01f;
// A fade does not begin in a longer frame.
constexpr float kHitch = 0.2f;

}  // namespace

DESCRIBE(ScreenFade)
{
    METHOD(FadeCallback);
    METHOD(Flash);
    METHOD(FlashCallback);
    METHOD(FlashDeath);
}

void ScreenFade::FadeScreen(bool fadeIn, Color color, Callback<> callback, float delay, float time)
{
    m_FadeCallback = std::move(callback);
    if (!m_ScreenFade)
        return;
    m_ScreenFade->SetEnabled(false);
    m_ScreenFade->SetDuration(time);
    m_ScreenFade->SetDelay(kTweenDelay);
    ShowStartOfFade(fadeIn, color, time <= 0);

    // Without a time the look is already final, so no tween follows, and a delay just runs out
    // into None.
    m_NextFadeState = time <= 0 ? eFadeState::None : fadeIn ? eFadeState::FadeIn : eFadeState::FadeOut;
    m_FadeStateDelay = delay;
    m_FadeState = delay > 0 ? eFadeState::Delay : m_NextFadeState;
}

// The panel goes first, so that a fade which the callback begins keeps its cover.
void ScreenFade::FadeCallback()
{
    if (m_DisableFadePanelOnComplete)
        m_FadePanelSceneObject->SetActive(false);
    // Emptied before the call, so that a fade begun inside the callback can store its own without
    // losing it.
    std::exchange(m_FadeCallback, nullptr)();
}

void ScreenFade::Flash()
{
    DisplayPanel(kFlashPanel, true);
}

void ScreenFade::FlashCallback()
{
    if (const Ref<Panel> panel = GetPanel(kFlashPanel))
        panel->GetObject().SetActive(false);
}

void ScreenFade::FlashDeath()
{
    FadeScreen(false, Color::White(), {}, 0, 1);
}

void ScreenFade::ResetAll()
{
    DisplayPanel(kFlashPanel, false);
}

void ScreenFade::OnFirstFrame()
{
    const Ref<Panel> panel = GetPanel("Fade");
    // `m_ScreenFade` then stays empty, which makes FadeScreen stop early and leaves the state at
    // None.
    if (!panel)
        return Starwick::LogError("Fade panel came back as null");
    m_FadePanelSceneObject = panel->GetObject();
    m_FadeSprite = GetSprite("ManagedSprite Fade");
    m_ScreenFade = m_FadeSprite->GetComponent<TweenAlpha>();
}

void ScreenFade::OnFrame()
{
    // A long frame also leaves the delay untouched, since this comes before the countdown.
    if (m_FadeState == eFadeState::None || Time::Delta() >= kHitch)
        return;
    if (m_FadeState != eFadeState::Delay)
        return StartTween(m_FadeState == eFadeState::FadeOut);
    m_FadeStateDelay -= Time::UnscaledDelta();
    if (m_FadeStateDelay <= 0)
        m_FadeState = m_NextFadeState;
}

void ScreenFade::ShowStartOfFade(bool fadeIn, Color color, bool isInstant)
{
    // Covered at the start are a timed reveal and an instant fade to the colour. A timed fade to
    // the colour starts almost clear, and its panel is left alone until StartTween; an instant
    // reveal hides the panel.
    const bool isCovered = fadeIn == isInstant;
    if (isCovered || isInstant)
        m_FadePanelSceneObject->SetActive(isCovered);
    m_FadeSprite->SetColor(color.WithAlpha(isCovered ? 1 : isInstant ? 0 : kAlmostClear));
}

void ScreenFade::StartTween(bool reveals)
{
    m_FadePanelSceneObject->SetActive(true);
    // Back to None, so that OnFrame starts the tween only once.
    m_FadeState = eFadeState::None;
    m_DisableFadePanelOnComplete = reveals;
    m_ScreenFade->Play(reveals);
    m_ScreenFade->ResetToBeginning();
}

}  // namespace grumm
