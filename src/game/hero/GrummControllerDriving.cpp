/*
 * Moves the hero forward and predicts how far a boost will carry him. His state decides whether a
 * new velocity is worked out and turned into travel; Advance then feeds that travel to the
 * distance counters and to the lane positions between which a lane change is blended. The two
 * boost planners run the velocity ramp ahead of time in fixed steps, without changing the hero,
 * and place their results along the unscaled distance counter.
 */
#include "debugconsole/Starwick.h"
#include "game/GameController.h"
#include "game/flow/MetricStat.h"
#include "game/hero/GrummController.h"

namespace grumm {

namespace {
constexpr float kAtOnce = 1000;  // an acceleration
constexpr float kPlanningStep = 1.0f / 30;
constexpr float kSwingRecovery = 0.2f;  // of what is left, each frame
}  // namespace

void GrummController::UpdateDriving()
{
    switch (m_State) {
    case eState::Stopped:
    case eState::Animation: m_CurrentVelocity = 0; break;
    case eState::Running:
    case eState::Boss:
        UpdateVelocity();
        Advance(CurrentVelocityDelta());
        break;
    // Zero travel still refreshes the score and the interpolated lane position while he stays
    // where he is.
    case eState::Damaged: Advance(0); break;
    case eState::Respawn: break;
    }
}

void GrummController::UpdateVelocity()
{
    if (m_DebugVelocityOverride >= 0)
        Accelerate(m_DebugVelocityOverride, kAtOnce, kAtOnce);
    else if (m_BoostState == eBoostState::RocketBoost)
        Accelerate(m_RocketBoostSpeed, m_AccelerationBoost, m_DecelerationBoost);
    else if (m_BoostState == eBoostState::StartBoost)
        UpdateStartBoostVelocity();
    else
        Accelerate(m_TargetVelocity, m_Acceleration, m_Deceleration);
}

// Climbs to the peak and then sinks to the base speed, with the target itself marking the phase.
// With a peak of 40 and a base of 25, reaching 40 sets the target to 25; the next frame finds 40 >
// 25 and starts slowing.
void GrummController::UpdateStartBoostVelocity()
{
    float& target = m_StartBoost_TargetVelocity;
    if (m_CurrentVelocity > target) {
        m_CurrentVelocity -= m_StartBoost_CurrentDecceleration * Time::Delta();
        if (m_CurrentVelocity < target) {
            Starwick::Log(Format("[StartBoost]  BaseVelocity reached at: {0} (Unscaled)", m_DistanceUnscaled));
            m_CurrentVelocity = target;
        }
        return;
    }

    m_CurrentVelocity += m_StartBoost_CurrentAcceleration * Time::Delta();
    if (m_CurrentVelocity <= target)
        return;
    // At base speed each frame adds a little and is cut back here, which holds the velocity level.
    m_CurrentVelocity = target;
    if (target > m_BoostStartBaseVelocity) {
        Starwick::Log(Format("[StartBoost] PeakVelocity reached at: {0} (Unscaled)", m_DistanceUnscaled));
        target = m_BoostStartBaseVelocity;
    }
}

void GrummController::Advance(float travel)
{
    if (GameController::Instance()->tutorialComplete()) {
        if (m_State == eState::Running) {
            // This counter takes the true travel: with a multiplier of 3, a travel of 0.5 adds 0.5
            // here and 1.5 to m_Distance.
            m_DistanceUnscaled += travel;
            AddDistance(travel * DistanceScale());
        }
        UpdateDistanceScore();
    }

    m_CurrentLanePosition.z += travel;
    // Both lanes share one z, so a lane change blends sideways only.
    m_NextLanePosition.z = m_CurrentLanePosition.z;
    if (m_LaneChanging) {
        InterpolateLaneChange();
        return;
    }
    if (!IsBoosting())
        m_GrummLaneSwitchOrientation = Slerp(m_GrummLaneSwitchOrientation, kNoRotation, kSwingRecovery);
    m_InterpolatedLanePosition = m_CurrentLanePosition;
}

void GrummController::AddDistance(float metres)
{
    m_Distance += metres;
    m_MetricDistance->Increment(metres);
}

float GrummController::DistanceScale() const
{
    return m_BoostState == eBoostState::StartBoost ? m_BoostStartDistanceMultiplier : 1;
}

// Simulates the ramp and returns its distance and time. From 0 to 10 at 4 with a timestep of 1, it
// steps to 4 and 8 (distance 12), then spends 0.5 on the rest at target speed: distance 17, time
// 2.5. The timestep must be above zero, or the loop would not advance.
GrummController::Approach GrummController::CalculateDistanceToTargetVelocity(float startVelocity, float targetVelocity,
                                                                             float acceleration, float timestep)
{
    if (acceleration < 0)
        throw std::invalid_argument(
            "Expected acceleration to always be positive, even if TargetVelocity is less than start velocity.");

    Approach approach;
    if (startVelocity == targetVelocity || acceleration == 0)
        return approach;

    const float step = acceleration * timestep;
    float velocity = startVelocity;
    while (std::abs(targetVelocity - velocity) > step) {
        velocity = MoveTowards(velocity, targetVelocity, step);
        approach.time += timestep;
        approach.distance += velocity * timestep;
    }

    const float lastStep = std::abs(targetVelocity - velocity) / acceleration;
    return {approach.distance + lastStep * targetVelocity, approach.time + lastStep};
}

float GrummController::CalculateStartBoostDistances(float totalStartBoostTime) const
{
    const Approach rise = CalculateDistanceToTargetVelocity(m_CurrentVelocity, m_BoostStartPeakVelocity,
                                                            m_BoostStartAcceleration, kPlanningStep);
    const Approach fall = CalculateDistanceToTargetVelocity(m_BoostStartPeakVelocity, m_BoostStartBaseVelocity,
                                                            m_BoostStartDeceleration, kPlanningStep);
    // The total time must cover rise and fall, since a shorter one makes this part negative.
    const float cruise = (totalStartBoostTime - rise.time - fall.time) * m_BoostStartBaseVelocity;

    const float atPeak = m_DistanceUnscaled + rise.distance;
    const float atBase = atPeak + fall.distance;
    Starwick::Log(Format("[StartBoost] StartBoost Total Distance atPeak {0:f2} atBase: {1:f2} atEnd: {2:f2}", atPeak,
                         atBase, atBase + cruise));
    return rise.distance + fall.distance + cruise;
}

GrummController::Stretch GrummController::CalculateSkyCoinDistances(float skyCoinTotalTime, float bufferStartTime) const
{
    const float speed = m_RocketBoostSpeed;
    const float acceleration = m_CurrentVelocity < speed ? m_AccelerationBoost : m_DecelerationBoost;
    Approach climb = CalculateDistanceToTargetVelocity(m_CurrentVelocity, speed, acceleration, kPlanningStep);
    // The climb lasts at least as long as the intro. Reaching a speed of 40 after 1 s of a 1.5 s
    // intro adds 20 to the distance.
    if (m_BoostIntroTime > climb.time)
        climb = {climb.distance + speed * (m_BoostIntroTime - climb.time), m_BoostIntroTime};

    return {.start = m_DistanceUnscaled + climb.distance + speed * bufferStartTime,
            .length = speed * (skyCoinTotalTime - (climb.time + bufferStartTime))};
}

}  // namespace grumm
