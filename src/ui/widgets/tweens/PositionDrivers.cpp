/*
 * Both components write afresh every frame: one sets its targets' local positions, the other one
 * end of a tween.
 */
#include "ui/widgets/tweens/PositionDrivers.h"

#include "kits/widgets/tween/Tweens.h"

namespace grumm {

DESCRIBE(GlobalTweenPosition)
{
    FIELD(Start);
    FIELD(End);
    FIELD(Targets);
    FIELD(AnimCurve);
}

void GlobalTweenPosition::OnCreated()
{
    if (Targets.empty())
        Targets.emplace_back(GetTransform());
}

void GlobalTweenPosition::OnFrame()
{
    // The clock goes in as it is, so any repeating has to come from the curve. A curve value of
    // 1.2 is held at End.
    const Vec3 position = Lerp(Start, End, Clamp01(AnimCurve.Evaluate(Time::UnscaledNow())));
    for (const Ref<Transform>& target : Targets) {
        if (target)
            target->SetLocalPosition(position);
    }
}

DESCRIBE(TweenPositionTransformAnchor)
{
    FIELD(m_Tween);
    FIELD(m_Transform);
    FIELD(m_SetValueFrom);
    FIELD(m_UseLocalPosition);
    FIELD(m_Offset);
}

void TweenPositionTransformAnchor::OnFrame()
{
    if (!m_Tween || !m_Transform)
        return;
    // The offset is added in the space of the chosen position, parent or world.
    const Vec3 point = (m_UseLocalPosition ? m_Transform->LocalPosition() : m_Transform->Position()) + m_Offset;
    if (m_SetValueFrom)
        m_Tween->SetFrom(point);
    else
        m_Tween->SetTo(point);
}

}  // namespace grumm
