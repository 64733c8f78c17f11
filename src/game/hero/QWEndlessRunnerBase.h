#pragma once

#include "base/SingletonComponent.h"
#include "engine/physics/Physics.h"
#include "game/input/ControlSettings.h"
#include "game/input/SwipeInterpreter.h"

namespace grumm {

// What any runner on lanes needs: a forward speed that follows a target, swipes that wait until he can act on them, and
// the comparing of what he touches now with what he touched a frame ago. What all that means is up to V, the runner.
template <class V>
class QWEndlessRunnerBase : public SingletonComponent<V> {
public:
    enum class eControlState { Off, Normal, Invert };

    eControlState ControlState() const { return m_ControlState; }
    void SetControlState(eControlState state) { m_ControlState = state; }
    // Drops the press in progress, and the controls that are still waiting.
    virtual void ClearControlStates();

    float Gravity() const { return m_Gravity; }
    bool OnGround() const { return m_OnGround; }
    float Distance() const { return m_Distance; }

    float StartVelocity() const { return m_StartVelocity; }
    float MinVelocity() const { return m_MinVelocity; }
    float MaxVelocity() const { return m_MaxVelocity; }
    float CurrentVelocity() const { return m_CurrentVelocity; }
    // This frame's travel.
    float CurrentVelocityDelta() const { return m_DebugAdvance ? 0 : m_CurrentVelocity * Time::Delta(); }
    float TargetVelocity() const { return m_TargetVelocity; }
    void SetTargetVelocity(float velocity) { m_TargetVelocity = m_DebugTopSpeed ? m_MaxVelocity : velocity; }
    // Where the target lies between the least and the greatest velocity, from 0 to 1.
    float NormalisedSpeed() const { return InverseLerp(m_MinVelocity, m_MaxVelocity, m_TargetVelocity); }
    virtual void ResetVelocity();
    // One frame's step. Slowing down may end a little under `newSpeed`, and climbs back in the next frames.
    void Accelerate(float newSpeed, float acceleration, float deceleration);

    float LaneWidth() const { return Controls().m_LaneWidth; }
    // The x of the lane he belongs to, which is the old one until a change is complete.
    float CurrentLane() const { return m_CurrentLanePosition.x; }
    // In the lane he is making for.
    Vec3 PrimaryLanePosition() const { return m_NextLanePosition; }
    // Where he is, at the height of the lane.
    Vec3 InterpolatedLanePosition() const { return m_InterpolatedLanePosition; }
    Quat InterpolatedLaneOrientation() const { return m_InterpolatedLaneOrientation; }
    bool IsChangingLane() const { return m_LaneChanging; }
    // The x that the camera centres on.
    float LaneOffset() const { return m_LaneOffset; }
    float CenterCameraLane(float offset) { return m_LaneOffset = offset; }
    float CenterCameraLane() { return CenterCameraLane(CurrentLane()); }

protected:
    void OnFirstFrame() override { m_GravityScale = m_Gravity * m_Mass; }

    ControlSettings& Controls() { return m_ControlSettings.at(m_CurrentControlSettings); }
    const ControlSettings& Controls() const { return m_ControlSettings.at(m_CurrentControlSettings); }

    // Buffers this frame's gestures and offers all that wait. One that is refused is offered again next time.
    virtual void UpdateControllerInput();
    virtual void ControlsTilt() {}
    virtual void ControlsLaneChange() {}
    virtual bool ControlsJump() { return true; }
    virtual bool ControlsDuck() { return true; }
    virtual bool ControlsTap() { return true; }
    virtual bool ControlsDoubleTap() { return true; }

    // One enter for each collider that is new among the hits, and one exit for each that has gone. The two handlers may
    // empty the collider lists.
    void CollisionsSystem(std::span<const RaycastHit> hits, int trackLayer);
    virtual void HandleColliderEnter(const Ref<Collider>&) {}
    virtual void HandleColliderExit(const Ref<Collider>&) {}
    // Counts it as touched already, so that it raises no enter in the next pass.
    void KeepInTouch(const Ref<Collider>& collider) { AddOnce(m_LastCollider, collider); }

    float m_Mass = 3.36f;
    float m_Gravity = 9.8f;
    float m_StartVelocity = 7;
    float m_MinVelocity = 16;
    float m_MaxVelocity = 30;
    float m_Acceleration = 3;
    float m_Deceleration = 16;
    std::vector<ControlSettings> m_ControlSettings;
    bool m_DebugTopSpeed = false;  // pins him to the greatest velocity
    bool m_DebugAdvance = false;   // holds him on the spot

    size_t m_CurrentControlSettings = 0;
    eControlState m_ControlState = eControlState::Normal;
    int m_BufferedLaneSwitch = 0;  // -1 left, 1 right
    bool m_BufferedJumping = false;
    bool m_BufferedDucking = false;
    bool m_BufferedTap = false;
    bool m_BufferedDoubleTap = false;
    bool m_KnockerActive = false;  // the track is pushing him sideways, and he cannot steer

    Vec3 m_LeanAngle = kZero;
    float m_LeanProgress = 0;  // -1 to 1
    float m_Tilt = 0;

    float m_GravityScale = 0;
    bool m_OnGround = true;
    float m_TargetVelocity = 0;
    float m_CurrentVelocity = 0;
    float m_Distance = 0;
    float m_OldDistance = 0;  // the last whole metre that was scored

    Vec3 m_CurrentLanePosition = kZero;
    Vec3 m_NextLanePosition = kZero;
    Vec3 m_InterpolatedLanePosition = kZero;
    Quat m_InterpolatedLaneOrientation = kNoRotation;
    float m_LaneOffset = 0;
    bool m_LaneChanging = false;
    bool m_GroundSwipe = true;          // the change began on the ground
    float m_LaneSwitchingProgress = 0;  // the seconds it has left
    Vec3 m_LaneSwipeDirection = kZero;
    int m_CurrentLaneChangeDirection = 0;

    std::vector<Ref<Collider>> m_LastCollider;
    std::vector<Ref<Collider>> m_NewCollider;
    bool m_TrackCollision = false;  // the hits include one on the track layer

private:
    using Colliders = std::vector<Ref<Collider>>;

    static bool Contains(const Colliders& list, const Ref<Collider>& collider)
    {
        return std::ranges::find(list, collider) != list.end();
    }
    static void AddOnce(Colliders& list, const Ref<Collider>& collider)
    {
        if (!Contains(list, collider))
            list.push_back(collider);
    }

    void BufferGestures(const InputController& input);
    void CheckCollisions(std::span<const RaycastHit> hits, int trackLayer);
    void CheckForColliderExit();
};

template <class V>
void QWEndlessRunnerBase<V>::ResetVelocity()
{
    m_TargetVelocity = m_DebugTopSpeed ? m_MaxVelocity : m_MinVelocity;
    m_CurrentVelocity = m_DebugTopSpeed ? m_MaxVelocity : m_StartVelocity;
}

template <class V>
void QWEndlessRunnerBase<V>::Accelerate(float newSpeed, float acceleration, float deceleration)
{
    if (m_CurrentVelocity < newSpeed)
        m_CurrentVelocity = std::min(newSpeed, m_CurrentVelocity + Time::Delta() * acceleration);
    else if (m_CurrentVelocity > newSpeed)
        m_CurrentVelocity -= Time::Delta() * deceleration;
}

template <class V>
void QWEndlessRunnerBase<V>::ClearControlStates()
{
    SwipeInterpreter::Instance()->Reset();
    m_BufferedLaneSwitch = 0;
    m_BufferedJumping = m_BufferedDucking = m_BufferedTap = m_BufferedDoubleTap = false;
}

template <class V>
void QWEndlessRunnerBase<V>::UpdateControllerInput()
{
    if (m_ControlState == eControlState::Off) {
        ControlsLaneChange();
        m_Tilt = 0;
        return;
    }

    ControlsTilt();
    BufferGestures(SwipeInterpreter::Instance()->InputController());
    ControlsLaneChange();
    m_BufferedJumping = m_BufferedJumping && !ControlsJump();
    m_BufferedDucking = m_BufferedDucking && !ControlsDuck();
    m_BufferedTap = m_BufferedTap && !ControlsTap();
    m_BufferedDoubleTap = m_BufferedDoubleTap && !ControlsDoubleTap();
}

template <class V>
void QWEndlessRunnerBase<V>::BufferGestures(const InputController& input)
{
    using enum InputController::State;

    const int right = m_ControlState == eControlState::Invert ? -1 : 1;
    if (!m_KnockerActive && (input.WasActivated(Left) || input.WasActivated(Right)))
        m_BufferedLaneSwitch = input.WasActivated(Left) ? -right : right;
    m_BufferedJumping |= input.WasActivated(Up);
    m_BufferedDucking |= input.WasActivated(Down);
    m_BufferedDoubleTap |= input.WasActivated(DoubleTap);
    m_BufferedTap |= input.WasActivated(Tap);
}

template <class V>
void QWEndlessRunnerBase<V>::CollisionsSystem(std::span<const RaycastHit> hits, int trackLayer)
{
    m_NewCollider.clear();
    if (!hits.empty())
        CheckCollisions(hits, trackLayer);
    CheckForColliderExit();
    m_LastCollider = m_NewCollider;
}

template <class V>
void QWEndlessRunnerBase<V>::CheckCollisions(std::span<const RaycastHit> hits, int trackLayer)
{
    m_TrackCollision = std::ranges::any_of(
        hits, [&](const RaycastHit& hit) { return hit.collider->GetObject().Layer() == trackLayer; });

    for (const RaycastHit& hit : hits) {
        if (!Contains(m_LastCollider, hit.collider) && !Contains(m_NewCollider, hit.collider))
            HandleColliderEnter(hit.collider);
        AddOnce(m_NewCollider, hit.collider);
    }
}

template <class V>
void QWEndlessRunnerBase<V>::CheckForColliderExit()
{
    for (size_t i = 0; i < m_LastCollider.size(); ++i) {
        const Ref<Collider> collider = m_LastCollider[i];
        if (!Contains(m_NewCollider, collider))
            HandleColliderExit(collider);
    }
}

}  // namespace grumm
