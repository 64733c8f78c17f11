/*
 * Moves a factor between 0 and 1 with the time of each frame and shows it through Sample, which
 * eases it, bends it by the curve and calls the subclass's Apply. OnFrame takes the delay out of
 * the frame first and leaves the rest to Advance, which finishes, wraps or turns back at an end.
 */
#include "kits/widgets/tween/Tween.h"

namespace kits {
namespace {

float Overshoot(float t)
{
    constexpr float kPull = 1.7f;
    const float left = 1 - t;
    return 1 - left * left * ((kPull + 1) * left - kPull);
}

// A fall and two ever lower hops, each a parabola.
float Bounce(float t)
{
    // Zero at middle ± halfWidth and negative beyond, so the largest is the hop under way. They
    // land at 0.5, 0.875 and 1, and the later two rise by 0.14 and 0.016.
    const auto hop = [t](float middle, float halfWidth) {
        return 4 * (halfWidth * halfWidth - (t - middle) * (t - middle));
    };
    return 1 - std::max({hop(0, 0.5f), hop(0.6875f, 0.1875f), hop(0.9375f, 0.0625f)});
}

float Eased(Tween::Ease ease, float t)
{
    switch (ease) {
    case Tween::Ease::In: return t * t;
    case Tween::Ease::Out: return 1 - (1 - t) * (1 - t);
    case Tween::Ease::InOut: return SmoothStep(0, 1, t);
    // At 0 the formula may miss 0 by a rounding error, so the start is given exactly.
    case Tween::Ease::Overshoot: return t > 0 ? Overshoot(t) : 0;
    case Tween::Ease::Bounce: return Bounce(t);
    default: return t;
    }
}

}  // namespace

DESCRIBE(Tween)
{
    FIELD(m_Duration);
    FIELD(m_Delay);
    FIELD(m_Style);
    FIELD(m_Ease);
    FIELD(m_Curve);
    FIELD(m_Group);
    FIELD(m_IgnoresTimeScale);
    FIELD(m_OnFinished);
    METHOD(PlayForward);
    METHOD(PlayReverse);
    METHOD(Toggle);
    METHOD(ResetToBeginning);
    METHOD(Replay);
}

void Tween::Play(bool forward)
{
    m_IsForward = forward;
    SetEnabled(true);
}

void Tween::ResetToBeginning()
{
    m_Waited = 0;
    m_Factor = m_IsForward ? 0 : 1;
    Sample(m_Factor);
}

void Tween::Replay()
{
    // The direction has to be set first, since the reset goes to 1 when playing in reverse.
    PlayForward();
    ResetToBeginning();
}

void Tween::Sample(float factor, bool isFinished)
{
    const float eased = Eased(m_Ease, Clamp01(factor));
    Apply(m_Curve.IsEmpty() ? eased : m_Curve.Evaluate(eased), isFinished);
}

void Tween::OnFrame()
{
    const float seconds = m_IgnoresTimeScale ? Time::UnscaledDelta() : Time::Delta();
    // With a delay of 0.5, 0.4 of it waited and a frame of 0.25, 0.1 is waited and 0.15 is left to
    // advance by.
    const float waiting = Clamp(m_Delay - m_Waited, 0, seconds);
    m_Waited += waiting;
    // Without delay or duration it finishes even in a frame of no length, as when time stands
    // still.
    if (waiting < seconds || (m_Delay <= 0 && m_Duration <= 0))
        Advance(seconds - waiting);
}

// One that has not moved yet shows its start, so that no frame is drawn without it. It keeps out of the way of another
// of its kind, which may be the one that runs first.
void Tween::OnLateFrame()
{
    if (!std::exchange(m_HasShown, true) && (m_Delay <= 0 || !HasRival()))
        Sample(m_Factor);
}

void Tween::OnDeactivated()
{
    // The factor is kept, so it goes on from there once the delay has been waited out again.
    m_Waited = 0;
    m_HasShown = false;
}

Ref<Component> Tween::FindUngrouped(SceneObject& object, const Type& type)
{
    for (const std::unique_ptr<Component>& component : object.Components()) {
        if (component->GetType().IsA(type) && static_cast<Tween&>(*component).m_Group == 0)
            return *component;
    }
    return object.AddComponent(type);
}

void Tween::Restart(float duration)
{
    // Style, curve and finished list from an earlier use are dropped, but delay, ease and choice
    // of clock stay.
    m_Duration = duration;
    m_Style = Style::Once;
    m_Curve = {};
    m_Factor = m_Waited = 0;
    m_OnFinished.Clear();
    PlayForward();
}

void Tween::Advance(float seconds)
{
    m_HasShown = true;
    const float step = m_Duration > 0 ? seconds / m_Duration : 1;
    m_Factor += m_IsForward ? step : -step;
    const bool isAtEnd = m_IsForward ? m_Factor >= 1 : m_Factor <= 0;
    if (isAtEnd && m_Style == Style::Once)
        return Finish();
    if (isAtEnd && m_Style == Style::PingPong)
        m_IsForward = !m_IsForward;
    // What runs past the end is carried over: 1.2 becomes 0.2 in a loop and 0.8 on the way back.
    if (isAtEnd)
        m_Factor = m_Style == Style::Loop ? Repeat(m_Factor, 1) : PingPong(m_Factor, 1);
    Sample(m_Factor);
}

void Tween::Finish()
{
    m_Factor = Clamp01(m_Factor);
    Sample(m_Factor, true);
    // Disabled before the list runs, so that a handler can play it again without that being
    // undone.
    SetEnabled(false);
    m_OnFinished.RunAs(*this);
}

bool Tween::HasRival() const
{
    return std::ranges::any_of(GetObject().Components(), [this](const std::unique_ptr<Component>& other) {
        return other.get() != this && &other->GetType() == &GetType();
    });
}

}  // namespace kits
