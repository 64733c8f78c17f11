/*
 * Eases an object toward a target by exponential decay, and offers the same decay for slowing a
 * velocity. Begin sets up and enables the mover, OnFrame takes one step a frame, and MoveTo shifts
 * the panel's clip offset against each step. The last step lands exactly on the target.
 */
#include "kits/widgets/scroll/SpringMover.h"

#include "kits/widgets/scroll/ScrollCore.h"

namespace kits {
namespace {

constexpr float kArrivalDistance = 0.1f;
constexpr float kSixtiethsPerSecond = 60;

}  // namespace

float SpringStep(float strength, float seconds)
{
    // The result does not depend on the frame rate: two steps of half the time leave the same
    // remainder as one whole step.
    return 1 - std::exp(-strength * seconds);
}

Vec3 SpringDampen(Vec3& velocity, float strength, float seconds)
{
    const Vec3 lost = velocity * SpringStep(strength, seconds);
    velocity -= lost;
    // The decaying velocity summed over the time, so strength must not be 0. A velocity of 6 at
    // strength 9 coasts 6 * 60 / 9 = 40 units in the end.
    return lost * kSixtiethsPerSecond / strength;
}

DESCRIBE(SpringMover)
{
    FIELD(m_Target);
    FIELD(m_Strength);
}

Ref<SpringMover> SpringMover::Begin(SceneObject& object, Vec3 target, float strength)
{
    const Ref<SpringMover> mover = object.GetOrAddComponent<SpringMover>();
    mover->m_Target = target;
    mover->m_Strength = strength;
    mover->Finished = nullptr;
    mover->SetEnabled(true);
    return mover;
}

void SpringMover::OnFrame()
{
    const Vec3 next = Lerp(GetTransform().LocalPosition(), m_Target, SpringStep(m_Strength, Time::UnscaledDelta()));
    if (Distance(next, m_Target) >= kArrivalDistance)
        return MoveTo(next);
    SetEnabled(false);
    // Copied, and called last, because the callback may call Begin on this object, which clears
    // Finished and enables the mover again.
    const Callback<> finished = Finished;
    MoveTo(m_Target);
    finished();
}

void SpringMover::NoteWindow()
{
    if (const Ref<Panel> panel = GetComponent<Panel>())
        m_Window = Vec2(GetTransform().LocalPosition()) + panel->ClipOffset();
}

void SpringMover::MoveTo(Vec3 position)
{
    GetTransform().SetLocalPosition(position);
    if (const Ref<Panel> panel = GetComponent<Panel>())
        panel->SetClipOffset(m_Window - Vec2(position));
    if (const Ref<ScrollCore> view = GetComponent<ScrollCore>())
        view->UpdateScrollbars(false);
}

}  // namespace kits
