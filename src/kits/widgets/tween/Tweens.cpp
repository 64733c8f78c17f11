/*
 * Reads and writes the animated property of each tween through the GetValue and SetValue overrides
 * that ValueTween works with. Alpha and colour look up their target component on every call, while
 * position goes straight to the transform in the chosen space.
 */
#include "kits/widgets/tween/Tweens.h"

#include "kits/widgets/core/Widget.h"

namespace kits {

DESCRIBE(TweenAlpha)
{
    FIELD(m_From);
    FIELD(m_To);
}
DESCRIBE(TweenColor)
{
    FIELD(m_From);
    FIELD(m_To);
}
DESCRIBE(TweenPosition)
{
    FIELD(m_From);
    FIELD(m_To);
    FIELD(m_IsInWorldSpace);
}
DESCRIBE(TweenRotation)
{
    FIELD(m_From);
    FIELD(m_To);
}
DESCRIBE(TweenScale)
{
    FIELD(m_From);
    FIELD(m_To);
}
float TweenAlpha::GetValue() const
{
    const Ref<Element> element = Target();
    // With no element below the object the tween reads as opaque, and SetValue quietly does
    // nothing.
    return element ? element->Alpha() : 1;
}

void TweenAlpha::SetValue(const float& alpha)
{
    if (const Ref<Element> element = Target())
        element->SetAlpha(alpha);
}

Ref<Element> TweenAlpha::Target() const
{
    return GetComponentInChildren<Element>();
}

Color TweenColor::GetValue() const
{
    const Ref<Widget> widget = GetComponentInChildren<Widget>();
    return widget ? widget->GetColor() : Color::White();
}

void TweenColor::SetValue(const Color& color)
{
    if (const Ref<Widget> widget = GetComponentInChildren<Widget>())
        widget->SetColor(color);
}

Vec3 TweenPosition::GetValue() const
{
    // GetValue and SetValue must use the same space, or a start value read in one would be written
    // back in the other.
    return m_IsInWorldSpace ? GetTransform().Position() : GetTransform().LocalPosition();
}

void TweenPosition::SetValue(const Vec3& position)
{
    if (m_IsInWorldSpace)
        GetTransform().SetPosition(position);
    else
        GetTransform().SetLocalPosition(position);
}

}  // namespace kits
