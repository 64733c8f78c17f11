/*
 * Moves a shown fraction towards a target and turns it into the anchors of the clipping panel.
 * SetValue notes where the bar stands and restarts the clock, OnFrame works out the fraction for
 * the time gone by, and Redraw places the panel.
 */
#include "ui/widgets/progress/ClippedProgressBar.h"

#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/Widget.h"

namespace grumm {

DESCRIBE(ClippedProgressBar)
{
    FIELD(m_Direction);
    FIELD(m_ClippingPanel);
    FIELD(m_NonClippingPanel);
    FIELD(m_Value);
}

void ClippedProgressBar::SetValue(float value, float overTime)
{
    // Starting from what is shown lets a new target in mid-animation carry on without a jump.
    m_PreAnimationValue = m_RealValue;
    m_AnimationTime = 0;
    m_AnimationDuration = overTime;
    m_Value = Clamp01(value);
    Redraw();
    // Redraw clears this flag, so it has to be set afterwards to get another draw on the next
    // frame.
    m_NeedUpdate = true;
}

void ClippedProgressBar::ForceAnimationEnd()
{
    m_AnimationDuration = m_AnimationTime = 0;
    m_RealValue = m_Value;
    Redraw();
}

void ClippedProgressBar::SetDepth(int depth)
{
    if (m_ClippingPanel)
        m_ClippingPanel->SetDepth(depth);
    if (m_NonClippingPanel)
        m_NonClippingPanel->SetDepth(depth + 1);
}

void ClippedProgressBar::Init()
{
    if (!m_ClippingPanel)
        return;
    m_ClippingPanel->SetClipping(Panel::Clipping::Soft);
    m_ClippingPanel->SetClipSoftness(Vec2(0));
    Redraw();
    m_NeedUpdate = true;
}

// An animation runs its time even when it has no way to go, so that whoever waits for it gets on.
void ClippedProgressBar::OnFrame()
{
    if (m_RealValue == m_Value && !m_NeedUpdate && !IsAnimating())
        return;
    m_AnimationTime = std::min(m_AnimationDuration, m_AnimationTime + Time::UnscaledDelta());
    // From 0.2 to 0.8 over 2 seconds, 0.5 seconds in shows 0.35. Once the time reaches the
    // duration the target is taken as it is, which also keeps a duration of 0 out of the division.
    m_RealValue = IsAnimating() ? Lerp(m_PreAnimationValue, m_Value, m_AnimationTime / m_AnimationDuration) : m_Value;
    Redraw();
}

void ClippedProgressBar::Redraw()
{
    m_NeedUpdate = false;
    const Ref<Widget> widget = GetComponent<Widget>();
    if (!widget || !m_ClippingPanel)
        return;
    const int axis = m_Direction == eDirection::Horizontal ? 0 : 1;
    Vec2 inset(0);
    // A value of 0.25 on a width of 200 gives -150, which pulls the right side in by 150 and
    // leaves 50 in view.
    inset[axis] = std::trunc(-(1 - m_RealValue) * widget->Size()[axis]);
    m_ClippingPanel->SetAnchors(Anchors::ToSides(GetTransform(), 0, 0, inset.x, inset.y));
    m_ClippingPanel->UpdateAnchors();
}

}  // namespace grumm
