/*
 * Runs a window on a borrowed frame: activation takes one from the manager, dresses it and starts
 * the opening, each late frame advances the animation and moves the frame to the window's object,
 * and deactivation gives it back. m_WindowTransform tells whether there is a frame, and the
 * methods that touch one check it first. OpenWindow and CloseWindow both go through Animate, which
 * sets a direction and the time left; Advance counts that down and FinishAnimation settles the end
 * state.
 */
#include "ui/widgets/windows/QWWindow.h"

#include "base/scene/Generic.h"
#include "engine/math/Random.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/WidgetRoot.h"
#include "kits/widgets/display/Picture.h"
#include "ui/framework/UIScreen.h"
#include "ui/widgets/windows/QWWindowManager.h"

namespace grumm {
namespace {

constexpr int kInterfaceLayer = 5;
constexpr int kForegroundLayer = 26;

float RandomDecalOffset()
{
    constexpr int kSteps = 1024;
    // The cast keeps the division from being one of integers: 256 gives 0.25, not 0.
    return static_cast<float>(Random::Range(0, kSteps)) / kSteps;
}

void ShowPart(const Transform& frame, std::string_view path, bool show)
{
    if (const Ref<Transform> part = frame.Find(path))
        part->GetObject().SetActive(show);
}

}  // namespace

DESCRIBE(QWWindow)
{
    FIELD(m_Fullscreen);
    FIELD(m_FullscreenWidth);
    FIELD(m_FullscreenHeight);
    FIELD(m_Width);
    FIELD(m_Height);
    FIELD(m_FullScreenPaddingX);
    FIELD(m_FullScreenPaddingY);
    FIELD(m_Colour);
    FIELD(m_TintBackground);
    FIELD(m_BlurBackground);
    FIELD(m_Depth);
    FIELD(m_UIForegroundLayer);
    FIELD(m_Animate);
    FIELD(m_Manual);
    FIELD(m_Time);
    FIELD(m_StartPosition);
    FIELD(m_UpdateWidget);
    METHOD(OpenWindow);
    METHOD(CloseWindow);
}

void QWWindow::CloseWindow(std::string_view panel)
{
    m_ClosePanel = panel;
    Animate(eAnimationState::Out);
}

void QWWindow::ResetToStart()
{
    if (!m_Animate)
        return;
    // Noted before the move, or the start position would be taken for the resting one.
    NoteRestingPosition();
    GetTransform().SetLocalPosition(m_StartPosition);
    m_CurrentAnimateState = eAnimationState::Out;
}

void QWWindow::SetWidth(int width)
{
    m_Width = width;
    UpdateWindow();
}

void QWWindow::SetHeight(int height)
{
    m_Height = height;
    UpdateWindow();
}

void QWWindow::UpdateWindow()
{
    if (!m_WindowTransform)
        return;
    // The root goes first, since moving it afterwards would carry the texture frame along with it.
    m_WindowRootTransform->SetPosition(kZero);
    m_WindowTransform->SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    // Full screen overrides a width that was set: a root 1920 wide with a padding of -40 gives
    // 1880.
    if (m_Fullscreen || m_FullscreenWidth)
        m_Width = RoundToInt(WidgetRoot::Size().x) + m_FullScreenPaddingX;
    if (m_Fullscreen || m_FullscreenHeight)
        m_Height = RoundToInt(WidgetRoot::Size().y) + m_FullScreenPaddingY;

    const Ref<Widget> frame = m_WindowTransform->GetComponent<Widget>();
    frame->SetSize(m_Width, m_Height);
    frame->FitTouchBox();
    if (const Ref<Widget> own = m_UpdateWidget ? GetComponent<Widget>() : nullptr)
        own->SetSize(m_Width, m_Height);
    RepositionDecal();
}

void QWWindow::RepositionDecal()
{
    const Ref<Transform> object = m_WindowTransform ? m_WindowTransform->Find("Texture Decal") : nullptr;
    const Ref<Picture> decal = object ? object->GetComponent<Picture>() : nullptr;
    if (!decal || !decal->GetTexture())
        return;
    const Vec2 offset{RandomDecalOffset(), RandomDecalOffset()};
    // The rectangle's size is in repeats of the texture: a window of 512 by 256 with a texture of
    // 128 by 128 shows 4 by 2 of them.
    decal->SetUvRect({offset, Vec2(m_Width, m_Height) / decal->GetTexture()->Size()});
    decal->SetColor(m_Colour);
}

void QWWindow::OnActivated()
{
    const Ref<QWWindowManager> manager = QWWindowManager::Instance();
    m_WindowRootTransform = manager ? manager->PopWindow() : nullptr;
    if (!m_WindowRootTransform)
        return;
    DressFrame();
    // An animation that the last deactivation cut short is dropped here; its remaining time would
    // otherwise shorten the new one.
    m_AnimateState = eAnimationState::None;
    m_AnimateTime = 0;
    m_Widget->SetAlpha(m_Animate ? 0 : 1);
    // This also marks the window as closed, without which Animate would ignore the opening of one
    // that was open before. UpdateWindow follows, so the frame takes the start position.
    ResetToStart();
    UpdateWindow();
    if (m_Animate && !m_Manual)
        OpenWindow();
    m_WindowRootTransform->GetObject().SetActive(true);
}

void QWWindow::OnDeactivated()
{
    if (const Ref<QWWindowManager> manager = QWWindowManager::Instance())
        manager->PushWindow(m_WindowRootTransform);
    // The frame may be lent to another window next, so this one must not touch it any more.
    m_WindowRootTransform = m_WindowTransform = nullptr;
}

void QWWindow::OnLateFrame()
{
    if (m_WindowTransform && m_AnimateState != eAnimationState::None)
        Advance(Time::UnscaledDelta());
    // The end of a closing may have taken the frame away.
    if (m_WindowTransform)
        m_WindowTransform->SetPosition(GetTransform().Position());
}

void QWWindow::DressFrame()
{
    // The last borrower may have had other settings, so each part is set whether it is wanted or
    // not. The panel, the background and its widget must exist; the two parts below the background
    // may be missing.
    Transform& frame = *m_WindowRootTransform;
    Generic::ForceLayer(frame, m_UIForegroundLayer ? kForegroundLayer : kInterfaceLayer);
    frame.GetComponent<Panel>()->SetDepth(m_Depth);
    ShowPart(frame, "Background/FadeBackground", m_TintBackground);
    ShowPart(frame, "Background/BlurredBackground", m_BlurBackground);
    m_Widget = frame.Find("Background")->GetComponent<Widget>();
    m_WindowTransform = frame.Find("Texture Frame");
}

void QWWindow::NoteRestingPosition()
{
    // Noted once only, as later calls may come while the object is away from its place.
    if (!m_AnimateEndPosition)
        m_AnimateEndPosition = GetTransform().LocalPosition();
}

void QWWindow::Animate(eAnimationState direction)
{
    if (!m_WindowTransform || (!IsAnimating() && m_CurrentAnimateState == direction))
        return;
    NoteRestingPosition();
    // Turning around keeps the place: with m_Time 0.5 and 0.2 left of a closing, the opening gets
    // 0.3. From rest nothing is left, so the full time is taken.
    m_AnimateTime = m_Time - m_AnimateTime;
    m_AnimateState = direction;
    QWWindowManager& manager = *QWWindowManager::Instance();
    (direction == eAnimationState::In ? manager.m_WindowAudioIn : manager.m_WindowAudioOut).PlayClip();
}

void QWWindow::Advance(float seconds)
{
    m_AnimateTime -= seconds;
    // Returning here also keeps an m_Time of zero from reaching the division below.
    if (m_AnimateTime <= 0)
        return FinishAnimation();
    const bool opens = m_AnimateState == eAnimationState::In;
    const QWWindowManager& manager = *QWWindowManager::Instance();
    const float progress = 1 - m_AnimateTime / m_Time;
    // Progress rises in both directions, and the curve decides the way. With 0.125 of 0.5 left it
    // is 0.75: on the linear curves an opening window is then 0.75 of the way to its resting
    // place, and a closing one 0.25.
    const float blend = (opens ? manager.m_WindowMovemnt_In : manager.m_WindowMovemnt_Out).Evaluate(progress);
    m_Widget->SetAlpha(opens ? progress : 1 - progress);
    GetTransform().SetLocalPosition(LerpUnclamped(m_StartPosition, *m_AnimateEndPosition, blend));
}

void QWWindow::FinishAnimation()
{
    m_AnimateTime = 0;
    m_CurrentAnimateState = std::exchange(m_AnimateState, eAnimationState::None);
    const bool isOpen = m_CurrentAnimateState == eAnimationState::In;
    GetTransform().SetLocalPosition(isOpen ? *m_AnimateEndPosition : m_StartPosition);
    m_Widget->SetAlpha(isOpen ? 1 : 0);
    // Hiding the panel comes last, because it may deactivate this window and take its frame.
    if (!isOpen && !m_ClosePanel.empty())
        UIScreen::DisplayPanel(m_ClosePanel, false);
}

}  // namespace grumm
