/*
 * Ties an obstacle's clip to the hero's distance instead of the clock, and fires timed events as
 * the clip passes them. OnCreated builds the event timeline from the clip; without it OnActivated
 * and OnFrame do nothing. OnFrame measures how far the hero is from the meeting point and either
 * scrubs or rests. Scrub drives pose and timeline from one time, which keeps the events in step
 * with what is seen.
 */
#include "track/objects/obstacles/AnimatedTrackObstacle.h"

#include "engine/math/Random.h"

#include "engine/animation/AnimationPlayer.h"
#include "game/GameController.h"

namespace grumm {

DESCRIBE(AnimatedTrackObstacle)
{
    FIELD(m_TargetAnimation);
    FIELD(m_IdleAnimToggle);
    FIELD(m_ClipName);
    FIELD(m_RandomizeIntersect);
    FIELD(m_ClipIntersectGrummTime);
    FIELD(m_IntersectGrummOffset);
    FIELD(m_AnimationSpeedScaleMin);
    FIELD(m_AnimationSpeedScaleMax);
    FIELD(m_AnimateRange);
    FIELD(m_AnimationEvents);
    FIELD(m_DebugMode);
    FIELD(m_DebugDummyGrummTransform);
    FIELD(m_DebugMinSpeed);
    FIELD(m_DebugMaxSpeed);
    FIELD(m_DebugTargetSpeed);
}

void AnimatedTrackObstacle::SetAnimationNormalisedTime(AnimationPlayer& animation, std::string_view clipName,
                                                       float time)
{
    animation.Play(clipName);
    const Ref<AnimationState> state = animation.State(clipName);
    state->SetNormalizedTime(time);
    // With no speed of its own the clip holds this pose until the next call.
    state->SetSpeed(0);
}

void AnimatedTrackObstacle::OnCreated()
{
    const Ref<AnimationClip> clip = m_TargetAnimation->GetClip(m_ClipName);
    // The length is a divisor in OnActivated and Scrub, so a missing or empty clip gets no
    // timeline.
    if (clip && clip->Length() > 0)
        m_EventTimeline.emplace(m_AnimationEvents, clip->GetWrapMode(), clip->Length());
    for (const auto& [name, candidate] : m_TargetAnimation->Clips()) {
        if (m_IdleAnimToggle && candidate == m_TargetAnimation->DefaultClip()) {
            m_IdleClip = name;
            m_TargetAnimation->State(name)->SetWrapMode(WrapMode::Loop);
        }
    }
}

void AnimatedTrackObstacle::OnActivated()
{
    if (!m_EventTimeline)
        return;
    m_TargetAnimation->Stop();
    m_EventTimeline->Reset();
    if (m_RandomizeIntersect)
        m_ClipIntersectGrummTime = Random::Range(0.f, m_EventTimeline->Length());
    // Brings a time beyond the clip back into it: 5 seconds of a 2 second clip become 1.
    m_ClipIntersectGrummTime = std::fmod(m_ClipIntersectGrummTime, m_EventTimeline->Length());
}

void AnimatedTrackObstacle::OnFrame()
{
    const std::optional<Run::Hero> hero = HeroToFollow();
    if (!hero || !m_EventTimeline)
        return;
    // Negative while he is still coming, positive once he is past.
    const float distance = hero->front.z - (GetTransform().Position().z + m_IntersectGrummOffset);
    if (m_AnimateRange == 0 || std::abs(distance) < m_AnimateRange)
        Scrub(distance, *hero);
    else
        Rest(distance);
}

std::optional<Run::Hero> AnimatedTrackObstacle::HeroToFollow() const
{
    if (const std::optional<Run::Hero> hero = Run::FindHero()) {
        // A real hero rules out the dummy, even while the track is not ready and nobody is
        // followed.
        const Ref<GameController> game = GameController::Instance();
        return game && game->isTrackIntitialised ? hero : std::nullopt;
    }
    if (!m_DebugMode || !m_DebugDummyGrummTransform)
        return {};
    return Run::Hero{.front = m_DebugDummyGrummTransform->Position(),
                     .targetSpeed = m_DebugTargetSpeed,
                     .minSpeed = m_DebugMinSpeed,
                     .maxSpeed = m_DebugMaxSpeed};
}

void AnimatedTrackObstacle::Scrub(float distance, const Run::Hero& hero)
{
    const float rate = LerpUnclamped(m_AnimationSpeedScaleMin, m_AnimationSpeedScaleMax, hero.Pace());
    if (Approximately(hero.targetSpeed, 0.f) || Approximately(rate, 0.f))
        return;
    // With 32 metres to go at speed 16, rate 1 and a meeting moment of 3 seconds, the clip shows 3
    // - 2 = 1 second.
    const float time = m_ClipIntersectGrummTime + rate * distance / hero.targetSpeed;
    SetAnimationNormalisedTime(*m_TargetAnimation, m_ClipName, time / m_EventTimeline->Length());
    m_EventTimeline->UpdateTime(time);
}

void AnimatedTrackObstacle::Rest(float distance)
{
    if (distance < 0 && m_IdleClip && !m_TargetAnimation->IsPlaying(*m_IdleClip))
        m_TargetAnimation->Play(*m_IdleClip);
    // The reset makes the next Scrub place the cursor without firing, so events between this end
    // and the point of re-entry are skipped.
    m_EventTimeline->Reset();
    m_EventTimeline->SetTime(distance < 0 ? 0 : m_EventTimeline->Length());
}

void AnimatedTrackObstacle::RunValidation()
{
    if (m_TargetAnimation && !m_TargetAnimation->GetClip(m_ClipName))
        throw ValidationException("AnimatedTrackObstacle component expected LoopingAnimation: " + m_ClipName +
                                      " on animation:" + m_TargetAnimation->Name(),
                                  GetObject());
}

}  // namespace grumm
