/*
 * Works out where the camera stands and looks for the run, the coin jump, the boss and cutscenes.
 * InternalUpdate computes a position and rotation from the hero or an anchor, and
 * InterpolateUpdateResults then writes them to the behaviour's own transform, where the controller
 * reads them. The follow and cutscene cameras also set a wider culling angle on the shared
 * CameraCullController as they update, and switch it off in EndUse. GetCurvedWorldState supplies
 * the bend of the world that goes with the pose.
 */
#include "presentation/camera/CameraBehaviours.h"

#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "presentation/camera/CameraCullController.h"

namespace grumm {
namespace {

constexpr float kExteriorLaneOffset = 3.5f;
constexpr float kShortestMove = 0.01f;

// The setting is shared and not counted, so a behaviour that needs it sets it again on each
// InternalUpdate.
void BeginWideCulling(float fieldOfView)
{
    CameraCullController& culling = *CameraCullController::Instance();
    culling.m_EnableOverdraw = true;
    culling.preCullFOV = fieldOfView;
}

void EndWideCulling()
{
    CameraCullController::Instance()->m_EnableOverdraw = false;
}

// The curve is authored for the right-hand side.
float EvaluateMirrored(const Curve& curve, float x)
{
    // At -2 this gives the negated value of the curve at 2, so both sides swing alike.
    return curve.Evaluate(std::abs(x)) * Sign(x);
}

}  // namespace

DESCRIBE(CameraBehaviourBase)
{
    FIELD(fieldOfView);
    FIELD(transitionTime);
    FIELD(m_AllowShake);
}

void CameraBehaviourBase::InterpolateUpdateResults()
{
    GetTransform().SetLocalPosition(m_Position);
    GetTransform().SetLocalRotation(m_Rotation);
}

DESCRIBE(CameraBehaviour)
{
    FIELD(cameraBehaviourCurveStrength);
    FIELD(curveX);
    FIELD(curveOffsetX);
    FIELD(curveY);
    FIELD(curveOffsetY);
}

CameraController::CurvedWorldState
CameraBehaviour::GetCurvedWorldState(const TrackCurveAnimator& trackCurveAnimator) const
{
    using State = CameraController::CurvedWorldState;
    const State own{{curveX, curveY}, {curveOffsetX, curveOffsetY}};
    return State::Lerp(State::OfTrack(trackCurveAnimator), own, cameraBehaviourCurveStrength);
}

void CameraBehaviour::ResetToFocus(float pitch)
{
    // The call is qualified because overrides of Reset call this method, and a virtual call would
    // come straight back here. Without a controller or focus the rotation stays at none and the
    // position as it was.
    CameraBehaviourBase::Reset();
    if (!m_Controller || !m_Controller->focusTransform)
        return;
    m_Rotation = m_Controller->focusTransform->LocalRotation() * FromEuler(pitch, 0, 0);
    m_Position = kZero;
}

DESCRIBE(CameraBehaviourFollow)
{
    FIELD(height);
    FIELD(distance);
    FIELD(pitch);
    FIELD(m_YRoataionOffset);
    FIELD(m_FocusOffset);
    FIELD(m_StaticHeight);
    FIELD(m_LaneRotationCurve);
    FIELD(m_LaneRotation);
    FIELD(m_LaneDistanceCurve);
    FIELD(m_PreCullFOV_Normal);
    FIELD(m_PreCullFOV_ExteriorLane);
}

void CameraBehaviourFollow::InternalUpdate()
{
    const GrummController& hero = *GrummController::Instance();
    const Vec3 lane = ToEuler(hero.InterpolatedLaneOrientation());
    // Signed distance from the lane's centre. Beyond 3.5 to either side the exterior culling angle
    // applies.
    const float aside = hero.CameraHeight().x - hero.LaneOffset();
    BeginWideCulling(std::abs(aside) <= kExteriorLaneOffset ? m_PreCullFOV_Normal : m_PreCullFOV_ExteriorLane);

    const float yaw = m_YRoataionOffset + EvaluateMirrored(m_LaneRotationCurve, aside) * m_LaneRotation;
    m_Rotation = FromEuler(pitch - lane.x, yaw, 0);

    const Vec3 forward = FromEuler(lane.x, lane.y + m_YRoataionOffset, 0) * kForward;
    // Up by the height and back along the lane: on a level, straight lane with no yaw offset,
    // height 1, distance 3 and an aspect scale of 1.5 put the camera 1 above and 4.5 behind.
    const Vec3 arm = kUp * height - forward * (distance * m_Controller->AspectScale());
    if (m_StaticHeight) {
        m_Position = hero.InterpolatedLanePosition() + arm;
        return;
    }
    Vec3 focus = hero.CameraHeight();
    // The curve decides how much of the sidestep the camera shares: if it gives 0.5 at 2, a hero 2
    // to the right moves the camera only 0.5.
    focus.x = hero.LaneOffset() + EvaluateMirrored(m_LaneDistanceCurve, aside);
    m_Position = focus + arm + FromEuler(lane.x, lane.y, 0) * kForward * m_FocusOffset;
}

void CameraBehaviourFollow::EndUse()
{
    Super::EndUse();
    EndWideCulling();
}

DESCRIBE(CameraBehaviourCoinJump)
{
    FIELD(m_CoinJumpCameraArc);
}

void CameraBehaviourCoinJump::InternalUpdate()
{
    Super::InternalUpdate();
    const auto jump = PickupManager::Instance()->GetActivePickupHandler(ePickups::CoinJump);
    // Runs from 0 to 1 as the time runs out: with 3 of 4 seconds left it is 0.25. Without an
    // active jump the arc is read at its end.
    const float progress = jump ? InverseLerp(jump->Duration(), 0, jump->TimeLeft()) : 1;
    // Replaces the height that the follow camera has just set, so this has to come after its
    // update.
    m_Position.y = height + m_CoinJumpCameraArc.Evaluate(progress) * GrummController::Instance()->m_CoinJumpHeight;
}

DESCRIBE(CameraBehaviourFollowBoss)
{
    FIELD(xOffset);
    FIELD(yOffset);
    FIELD(zOffset);
    FIELD(distance);
    FIELD(pitch);
    FIELD(roll);
    FIELD(m_YRoataionOffset);
    FIELD(m_SwitchLanes);
}

void CameraBehaviourFollowBoss::InternalUpdate()
{
    const GrummController& hero = *GrummController::Instance();
    const Vec3 lane = ToEuler(hero.InterpolatedLaneOrientation());
    m_Rotation = FromEuler(pitch - lane.x, lane.y + 180 + m_YRoataionOffset, roll);

    const Vec3 offset(xOffset, yOffset, zOffset);
    // Subtracting the backward direction puts the camera ahead of the hero, and the half turn in
    // the yaw above makes it face him.
    const Vec3 arm = offset - FromEuler(lane.x, lane.y, 0) * kBack * distance;
    m_Position = hero.CameraHeight() + FromEuler(m_SwitchLanes ? offset : kUp * m_YRoataionOffset) * arm;
}

DESCRIBE(CameraBehaviourFollowCutscene)
{
    FIELD(m_CameraTransform);
    FIELD(m_Tween);
    FIELD(m_Offset);
    FIELD(m_PreCullFOV);
}

void CameraBehaviourFollowCutscene::InternalUpdate()
{
    BeginWideCulling(m_PreCullFOV);
    if (!m_CameraTransform)
        return;
    if (m_NewCameraTransform)
        MoveToNewAnchor();
    // Checked again because MoveToNewAnchor clears the new anchor on arrival without setting a
    // pose. The camera then follows that anchor in the same frame.
    if (!m_NewCameraTransform)
        FollowPoint();
}

void CameraBehaviourFollowCutscene::MoveToNewAnchor()
{
    m_NewCameraTime -= Time::UnscaledDelta();
    if (m_NewCameraTime <= 0) {
        m_CameraTransform = std::exchange(m_NewCameraTransform, nullptr);
        m_Offset = m_NewOffset;
        return;
    }
    // With 0.5 seconds left of a 2 second move, the curve is read at 1 - 0.5 * 0.5 = 0.75.
    const float weight = m_Tween.Evaluate(1 - m_NewCameraTime * m_NewCameraTimeDelta);
    m_Rotation = Slerp(m_CameraTransform->Rotation(), m_NewCameraTransform->Rotation(), weight);
    m_Position =
        Slerp(m_CameraTransform->Position() + m_Offset, m_NewCameraTransform->Position() + m_NewOffset, weight);
}

void CameraBehaviourFollowCutscene::FollowPoint()
{
    if (m_CameraTransform->Parent()->LocalScale().x < 1)
        return;
    m_Rotation = m_CameraTransform->Rotation();
    m_Position = m_CameraTransform->Position() + m_Offset;
}

void CameraBehaviourFollowCutscene::NewCameraPositon(const Ref<Transform>& anchor, Vec3 offset, float seconds)
{
    if (!anchor)
        return;
    // With hardly any time, or no anchor to start from, the camera jumps. This also drops a move
    // under way, and keeps a zero out of the division below.
    if (seconds <= kShortestMove || !m_CameraTransform) {
        m_CameraTransform = anchor;
        m_Offset = offset;
        m_NewCameraTransform = nullptr;
        return;
    }
    m_NewCameraTransform = anchor;
    m_NewOffset = offset;
    m_NewCameraTime = seconds;
    m_NewCameraTimeDelta = 1 / seconds;
}

void CameraBehaviourFollowCutscene::Reset()
{
    Super::Reset();
    m_NewCameraTransform = nullptr;
    m_NewOffset = kZero;
}

void CameraBehaviourFollowCutscene::EndUse()
{
    Super::EndUse();
    EndWideCulling();
}

DESCRIBE(CameraCharacterOffset)
{
    FIELD(m_CharacterOffset);
}

}  // namespace grumm
