/*
 * Each frame a waiting flock keeps its idle clip going and measures its distance to the front of
 * the hero. The first frame within range starts the flight once, with particles and sound.
 * Activation sets the flock waiting again, so a reused object can take off anew.
 */
#include "track/effects/TrackBirds.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "track/objects/Run.h"

namespace grumm {

DESCRIBE(TrackBirds)
{
    FIELD(m_TargetAnimation);
    FIELD(m_LoopingAnimation);
    FIELD(m_FlyAnimation);
    FIELD(m_Particles);
    FIELD(m_FlyAnimationSpeedMin);
    FIELD(m_FlyAnimationSpeedMax);
    FIELD(m_Audio);
    FIELD(m_AudioSource);
    FIELD(m_TriggerDistance);
}

void TrackBirds::OnFrame()
{
    if (!m_Waiting)
        return;
    // Starts the idle clip, and starts it again if it has run out.
    if (!m_TargetAnimation->IsPlaying())
        m_TargetAnimation->Play(m_LoopingAnimation);
    const std::optional<Run::Hero> hero = Run::FindHero();
    // Without a hero the flock goes on idling. The comparison is strict, so a trigger distance of
    // 0 is never met.
    if (hero && Distance(hero->front, GetTransform().Position()) < m_TriggerDistance)
        TakeOff(hero->Pace());
}

void TrackBirds::TakeOff(float pace)
{
    // From here on OnFrame returns early, and so cannot put the idle clip back once the flight has
    // ended.
    m_Waiting = false;
    m_TargetAnimation->Play(m_FlyAnimation);
    if (m_Particles)
        m_Particles->Play();
    m_Audio.PlayClip(m_AudioSource);
    // With speeds 1 and 1.5, a pace of 0.5 gives 1.25.
    m_TargetAnimation->State(m_FlyAnimation)->SetSpeed(Lerp(m_FlyAnimationSpeedMin, m_FlyAnimationSpeedMax, pace));
}

void TrackBirds::RunValidation()
{
    ExpectClip("LoopingAnimation", m_LoopingAnimation);
    ExpectClip("FlyAnimation", m_FlyAnimation);
}

void TrackBirds::ExpectClip(std::string_view role, const std::string& clip) const
{
    if (m_TargetAnimation && !m_TargetAnimation->GetClip(clip))
        throw ValidationException(
            fmt::format("TrackBirds component expected {}: {} on animation:{}", role, clip, m_TargetAnimation->Name()),
            GetObject());
}

}  // namespace grumm
