/*
 * Plays the lean of a trolley's rider according to which side the hero is on. OnFrame looks for
 * the hero until he first comes near; from then on only his finished lane changes call for a new
 * look. Both ways end in ChangeDirection, which chains the clips from the old lean to the new one.
 */
#include "track/objects/obstacles/GatorTrolleyHandler.h"

#include "engine/animation/AnimationPlayer.h"

namespace grumm {
namespace {

constexpr float kNoticeRange = 25;
constexpr float kSameLane = 0.5f;

// An empty name means that the direction has no such step: the upright pose is neither entered nor
// left by a clip of its own.
struct LeanClips {
    std::string_view in;
    std::string_view cycle;
    std::string_view out;
};

// By direction.
constexpr LeanClips kLeans[] = {
    {{}, "Trolley_Cycle", {}},
    {"Trolley_LeftCycle_In", "Trolley_LeftCycle", "Trolley_LeftCycle_Out"},
    {"Trolley_RightCycle_In", "Trolley_RightCycle", "Trolley_RightCycle_Out"},
};

}  // namespace

DESCRIBE(GatorTrolleyHandler)
{
    FIELD(m_GatorAnimation);
    METHOD(OnEnabeled);
}

void GatorTrolleyHandler::OnFirstFrame()
{
    if (const Ref<GrummController> hero = GrummController::Instance())
        hero->m_ActionCallback.Subscribe(this, &GatorTrolleyHandler::CharacterActionCallback);
}

void GatorTrolleyHandler::OnFrame()
{
    // Once true, the short circuit ends the search until OnEnabeled clears it.
    m_InRange = m_InRange || LeanIfHeroIsNear();
}

void GatorTrolleyHandler::CharacterActionCallback(GrummController::eAction action)
{
    if (action == GrummController::eAction::LaneChangeComplete)
        LeanIfHeroIsNear();
}

bool GatorTrolleyHandler::LeanIfHeroIsNear()
{
    const Ref<GrummController> hero = GrummController::Instance();
    // Has no lower limit, so a hero who has already passed still counts as near.
    if (!hero || GetTransform().Position().z - hero->FloorPosition().z >= kNoticeRange)
        return false;
    ChangeDirection(hero->FloorPosition().x);
    return true;
}

void GatorTrolleyHandler::ChangeDirection(float laneX)
{
    const float toHero = laneX - GetTransform().Position().x;
    const eDirection direction = toHero > kSameLane    ? eDirection::Right
                                 : toHero < -kSameLane ? eDirection::Left
                                                       : eDirection::Center;
    if (direction == m_Direction)
        return;
    const LeanClips& from = kLeans[size_t(std::exchange(m_Direction, direction))];
    const LeanClips& to = kLeans[size_t(direction)];
    // From left to right this plays the left out clip, then the right in clip, then the right
    // cycle. From the centre it starts with the in clip. Both names cannot be empty here, since
    // centre to centre has returned above.
    m_GatorAnimation->CrossFade(from.out.empty() ? to.in : from.out);
    if (!from.out.empty() && !to.in.empty())
        m_GatorAnimation->PlayQueued(to.in);
    m_GatorAnimation->PlayQueued(to.cycle);
}

void GatorTrolleyHandler::OnEnabeled()
{
    m_InRange = false;
    // Must agree with the clip started below, because ChangeDirection does nothing when the
    // direction is unchanged.
    m_Direction = eDirection::Center;
    if (m_GatorAnimation)
        m_GatorAnimation->Play(kLeans[size_t(m_Direction)].cycle);
}

}  // namespace grumm
