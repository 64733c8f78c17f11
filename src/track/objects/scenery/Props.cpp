/*
 * Varies scenery through four independent components. Two act every frame, cycling objects or
 * restarting an animation; the other two draw random transforms, one at each activation and one at
 * creation.
 */
#include "track/objects/scenery/Props.h"

#include "engine/math/Random.h"

#include "engine/animation/AnimationPlayer.h"

namespace grumm {

DESCRIBE(TimedAlternator)
{
    FIELD(AlternatingObjects);
    FIELD(TimePerObject);
}

void TimedAlternator::OnFrame()
{
    // A period of 0 would keep the loop below from ending, and an empty list would make its modulo
    // divide by zero.
    if (TimePerObject <= 0 || AlternatingObjects.empty())
        return;
    // Time left over is carried on: with a period of 2, an elapsed 4.5 switches twice and keeps
    // 0.5.
    for (m_Elapsed += Time::Delta(); m_Elapsed >= TimePerObject; m_Elapsed -= TimePerObject) {
        for (size_t index = 0; index < AlternatingObjects.size(); ++index)
            AlternatingObjects[index]->SetActive(index == m_CurrentObjectIndex);
        m_CurrentObjectIndex = (m_CurrentObjectIndex + 1) % AlternatingObjects.size();
    }
}

DESCRIBE(Crack) {}

void Crack::OnActivated()
{
    GetTransform().SetLocalScale(Vec3(Random::Range(1.5f, 3.f)));
    GetTransform().SetLocalEulerAngles({0, 180, Random::Range(0.f, 360.f)});
}

DESCRIBE(LoopAnimation) {}

void LoopAnimation::OnFrame()
{
    if (const Ref<AnimationPlayer> animation = GetComponent<AnimationPlayer>(); !animation->IsPlaying())
        animation->Play();
}

DESCRIBE(MountainTallCentreStartRotation) {}

void MountainTallCentreStartRotation::OnCreated()
{
    GetTransform().SetEulerAngles({0, float(Random::Range(0, 360)), 0});
    GetTransform().SetLocalScale({1, Random::Range(0.6f, 1.f), 1});
}

}  // namespace grumm
