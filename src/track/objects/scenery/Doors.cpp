/*
 * Opens track doors along curves. Entering the trigger moves an armed door to Animating, after
 * which each frame adds to m_Time and hands the scaled time to the subclass's Pose. Activation
 * rewinds the clock and poses the door shut, ready to open again.
 */
#include "track/objects/scenery/Doors.h"

#include "engine/audio/AudioSource.h"
#include "track/objects/obstacles/Smashing.h"

namespace grumm {
namespace {

void SetHeight(Transform& part, float y)
{
    part.SetLocalPosition({part.LocalPosition().x, y, part.LocalPosition().z});
}

}  // namespace

DESCRIBE(TrackDoor)
{
    FIELD(sfx);
    FIELD(speed);
    METHOD(Trigger);
    METHOD(OnTriggerEnter);
}

// Neither checks the state nor rewinds m_Time, so a second call replays the sound while the
// opening carries on.
void TrackDoor::Trigger()
{
    m_State = State::Animating;
    PlaySound();
}

void TrackDoor::OnActivated()
{
    m_Time = 0;
    m_State = State::Armed;
    Pose(0);
}

void TrackDoor::OnFrame()
{
    if (m_State != State::Animating)
        return;
    m_Time += FrameTime();
    Pose(speed * m_Time);
}

void TrackDoor::OnTriggerEnter(const Ref<Collider>&)
{
    if (m_State == State::Armed)
        Trigger();
}

DESCRIBE(RotatingDoor)
{
    FIELD(leftDoor);
    FIELD(rightDoor);
    FIELD(animLeftDoor);
    FIELD(animRightDoor);
    FIELD(totalRotation);
}

void RotatingDoor::PlaySound() const
{
    if (const Ref<AudioSource> source = GetComponent<AudioSource>(); source && sfx)
        source->PlayOneShot(sfx);
}

void RotatingDoor::Pose(float time) const
{
    leftDoor->SetLocalEulerAngles({0, totalRotation * animLeftDoor.Evaluate(time), 0});
    rightDoor->SetLocalEulerAngles({0, -totalRotation * animRightDoor.Evaluate(time), 0});
}

DESCRIBE(SlidingDoor)
{
    FIELD(top);
    FIELD(bottom);
    FIELD(anim);
    FIELD(travel);
}

void SlidingDoor::OnCreated()
{
    // Pose offsets from these heights, so they must be read while the halves still stand closed.
    m_TopClosedY = top->LocalPosition().y;
    m_BottomClosedY = bottom->LocalPosition().y;
}

void SlidingDoor::PlaySound() const
{
    PlayObstacleSound(sfx);
}

void SlidingDoor::Pose(float time) const
{
    // With travel 5 and a curve value of 0.5, the top rises by 2.5 and the bottom sinks by 2.5.
    const float opening = travel * anim.Evaluate(time);
    SetHeight(*top, m_TopClosedY + opening);
    SetHeight(*bottom, m_BottomClosedY - opening);
}

}  // namespace grumm
