/*
 * Keeps a scroll view and its optional bars in step, in both directions. When the view moves, it
 * measures how much content lies outside its window and writes that to the bars; when a bar
 * changes, OnScrollBar drags the content to match. m_IgnoresBars is set while the view writes, so
 * that its own writes do not come back as input. FadeScrollbars works apart from this and touches
 * only the bars' alpha.
 */
#include "kits/widgets/scroll/ScrollCore.h"

namespace kits {
namespace {

constexpr float kFadeInSpeed = 6;
constexpr float kFadeOutSpeed = 3;

// A full fade in takes a sixth of a second and a full fade out a third.
void Fade(const Ref<ProgressBar>& bar, bool isWanted, float seconds)
{
    bar->SetAlpha(Clamp01(bar->Alpha() + (isWanted ? kFadeInSpeed : -kFadeOutSpeed) * seconds));
}

}  // namespace

void ScrollCore::UpdatePosition()
{
    if (m_IgnoresBars || !(horizontalScrollBar || verticalScrollBar))
        return;
    InvalidateBounds();
    // An axis without a bar goes to the pivot's amount here, but to 0 in OnScrollBar.
    const Vec2 amounts = BarValues(PivotAmounts());
    SetDragAmount(amounts.x, amounts.y, false);
    UpdateScrollbars(true);
}

void ScrollCore::UpdateScrollbars(bool recalculateBounds)
{
    if (recalculateBounds)
        InvalidateBounds();
    if (!(horizontalScrollBar || verticalScrollBar) || !GetComponent<Panel>())
        return;
    if (recalculateBounds)
        m_IsMoving = ShouldMove();
    UpdateScrollbar(horizontalScrollBar, 0);
    UpdateScrollbar(verticalScrollBar, 1);
}

void ScrollCore::UpdateScrollbars(ProgressBar& slider, float contentMin, float contentMax, float contentSize,
                                  float viewSize, bool inverted)
{
    const bool overflows = contentSize > viewSize;
    const auto shareOf = [&](float length) { return contentSize > 0 ? Clamp01(length / contentSize) : 0; };
    const float before = shareOf(overflows ? contentMin : -contentMin);
    const float after = shareOf(overflows ? contentMax : -contentMax);
    // With content of 400 in a view of 100, 75 hidden before and 225 after, the shares are 0.1875
    // and 0.5625: the value is 0.25 and the bar's size 0.25. When nothing is hidden on either side
    // the value is 1, which also avoids a division by zero.
    const float value = before + after > 0.001f ? before / (before + after) : 1;

    // The former value is put back rather than false, so that a call made while bars are already
    // ignored does not end that early.
    const bool wasIgnoring = std::exchange(m_IgnoresBars, true);
    slider.SetValue(inverted ? 1 - value : value);
    if (ScrollBar* bar = Cast<ScrollBar>(&slider))
        bar->SetBarSize(1 - (overflows ? before + after : shareOf(before) + shareOf(after)));
    m_IgnoresBars = wasIgnoring;
}

void ScrollCore::OnScrollBar()
{
    if (m_IgnoresBars)
        return;
    const Vec2 amounts = BarValues(Vec2(0));
    SetDragAmount(amounts.x, amounts.y, false);
}

void ScrollCore::UpdateScrollbar(const Ref<ProgressBar>& bar, int axis)
{
    const Bounds& content = ContentBounds();
    if (!bar || content.extents[axis] <= 0)
        return;
    const Panel& panel = GetPanel();
    const Rect window = panel.LocalRect();
    const float middle = window.Center()[axis];
    // An odd size loses a unit: 101 with a softness of 8 gives 50 - 8 = 42, and so a view size of
    // 84.
    const float half = std::floor(Round(window.Size()[axis]) / 2) - (panel.Clips() ? panel.ClipSoftness()[axis] : 0);
    UpdateScrollbars(*bar, middle - half - content.Min()[axis], content.Max()[axis] - middle - half,
                     content.Size()[axis], 2 * half, axis == 1);
}

void ScrollCore::AttachScrollbar(const Ref<ProgressBar>& bar, bool isNeeded)
{
    if (!bar)
        return;
    bar->OnChanged().Add(this, &ScrollCore::OnScrollBar);
    bar->SetAlpha(showScrollBars == ShowCondition::Always || isNeeded ? 1 : 0);
}

void ScrollCore::FadeScrollbars(float seconds)
{
    if (showScrollBars == ShowCondition::Always)
        return;
    const bool mayShow =
        showScrollBars != ShowCondition::WhenDragging || m_IsTouchDragging || Magnitude(m_Momentum) > 0.01f;
    if (horizontalScrollBar)
        Fade(horizontalScrollBar, mayShow && ShouldMoveHorizontally(), seconds);
    if (verticalScrollBar)
        Fade(verticalScrollBar, mayShow && ShouldMoveVertically(), seconds);
}

Vec2 ScrollCore::BarValues(Vec2 whereMissing) const
{
    return {horizontalScrollBar ? horizontalScrollBar->GetValue() : whereMissing.x,
            verticalScrollBar ? verticalScrollBar->GetValue() : whereMissing.y};
}

}  // namespace kits
