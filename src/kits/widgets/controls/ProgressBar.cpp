/*
 * Keeps a clamped value in step with what is on screen. A new value refreshes the foreground and
 * thumb before the change handlers run, and each late frame refreshes them again. Drawing reads
 * CoveredRange and ThumbFraction, which ScrollBar overrides so that the same code moves a handle.
 * Pointer input runs the other way, from PointerFraction into SetValue.
 */
#include "kits/widgets/controls/ProgressBar.h"

#include "kits/widgets/display/Graphic.h"
#include "kits/widgets/input/Pointer.h"

namespace kits {
DESCRIBE(ProgressBar)
{
    FIELD(m_Value);
    FIELD(m_Direction);
    FIELD(m_Foreground);
    FIELD(m_Thumb);
    FIELD(m_OnChange);
    METHOD(GetValue);
    METHOD(SetValue);
    ORDER(100);
}

void ProgressBar::SetValue(float value)
{
    // NaN fails `value > 0` and so becomes 0, which keeps the early return below working.
    const float clamped = value > 0 ? std::min(value, 1.0f) : 0;
    if (std::exchange(m_Value, clamped) == clamped)
        return;
    Refresh();
    // A handler that sets this same bar changes the value and the picture but does not start the
    // list again, so it cannot recurse.
    if (Current() != this)
        m_OnChange.RunAs(*this);
}

float ProgressBar::Alpha() const
{
    return FadedWidget() ? FadedWidget()->Alpha() : 1;
}

void ProgressBar::SetAlpha(float alpha)
{
    if (const Ref<Widget> widget = FadedWidget())
        widget->SetAlpha(alpha);
}

void ProgressBar::Refresh()
{
    if (m_Thumb && Track())
        PlaceThumb(*Track());
    if (Graphic* filled = Cast<Graphic>(m_Foreground.Get()); filled && filled->GetFill() != Graphic::Fill::None) {
        filled->SetFillAmount(m_Value);
    } else if (m_Foreground) {
        Vec2 min(0), max(1);
        // Right to left at 0.25, the ends 0 and 0.25 turn into 1 and 0.75, so they are put in
        // order again: the region is 0.75 to 1.
        const float start = Directed(CoveredRange().x), end = Directed(CoveredRange().y);
        min[Axis()] = std::min(start, end);
        max[Axis()] = std::max(start, end);
        m_Foreground->SetDrawRegion(Rect::FromMinMax(min, max));
    }
}

std::optional<float> ProgressBar::PointerFraction() const
{
    const Ref<Widget> track = Track();
    const std::optional<Vec3> point = track ? Pointer::Current().PointOn(track->GetTransform()) : std::nullopt;
    if (!point || !IsEnabled() || track->Size()[Axis()] <= 0)
        return std::nullopt;
    const Rect rect = track->LocalRect();
    return Directed((track->GetTransform().InverseTransformPoint(*point)[Axis()] - rect.Min()[Axis()]) /
                    rect.Size()[Axis()]);
}

void ProgressBar::PlaceThumb(const Widget& track)
{
    Vec2 fraction(0.5f);
    fraction[Axis()] = Directed(ThumbFraction());
    const Rect rect = track.LocalRect();
    const Mat4 toThumbsParent = RelativeMatrix(&track.GetTransform(), m_Thumb->Parent().Get());
    m_Thumb->SetLocalPosition(MultiplyPoint(toThumbsParent, Vec3(rect.Min() + rect.Size() * fraction, 0)));
}

Ref<Widget> ProgressBar::FadedWidget() const
{
    const Ref<Widget> own = GetComponent<Widget>();
    return own ? own : m_Foreground;
}

float ProgressBar::Directed(float fraction) const
{
    return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom ? 1 - fraction : fraction;
}

DESCRIBE(ScrollBar)
{
    FIELD(m_BarSize);
}

void ScrollBar::SetBarSize(float size)
{
    m_BarSize = Clamp01(size);
    Refresh();
}

Vec2 ScrollBar::CoveredRange() const
{
    const float start = GetValue() * (1 - m_BarSize);
    return {start, start + m_BarSize};
}

void ScrollBar::OnPress(bool isDown)
{
    const std::optional<float> fraction = isDown ? PointerFraction() : std::nullopt;
    if (!fraction)
        return;
    const float alongHandle = *fraction - CoveredRange().x;
    // A press on the handle holds it at that point; a press elsewhere takes it by its middle. With
    // size 0.2 and value 0.5 the handle starts at 0.4: pressing at 0.45 gives a grip of 0.05 and
    // leaves the value at 0.5.
    m_Grip = alongHandle >= 0 && alongHandle <= m_BarSize ? alongHandle : m_BarSize / 2;
    OnDrag(Vec2(0));
}

void ScrollBar::OnDrag(Vec2)
{
    // A handle as long as the track has nowhere to go, and the division would be by zero.
    if (const std::optional<float> fraction = PointerFraction(); fraction && m_BarSize < 1)
        SetValue((*fraction - m_Grip) / (1 - m_BarSize));
}

}  // namespace kits
