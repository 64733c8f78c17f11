/*
 * Holds the hero's state machine, his frame loop and the writing of his pose to the scene.
 * SetState closes the old state and opens the new one, and the state then decides how much of
 * OnFrame runs. His place is kept in fields, as a lane position plus an offset from it, and
 * UpdatePositions copies these to the transforms. Placing him therefore has to reset the fields as
 * well as the transforms.
 */
#include "game/hero/GrummController.h"

#include "engine/render/effects/ParticleSystem.h"
#include "game/GameController.h"
#include "game/dailyword/LetterPickupManager.h"
#include "game/flow/MetricStat.h"
#include "game/follow/FollowManager.h"
#include "metagame/missions/MissionManager.h"
#include "presentation/effects/EffectsManager.h"

namespace grumm {

GrummController::GrummController()
{
    StartMetrics();
}

GrummController::~GrummController() = default;

void GrummController::OnFirstFrame()
{
    Super::OnFirstFrame();
    m_SkyCoinsEmitter->Stop();
    m_SpeedEmitter->Stop();
    m_Reverb->SetActive(false);
    m_Saucepan->SetActive(false);
    SetAnimationPrefix(eAnimationPrefix::Cutscene);
    m_ActionCallback.Subscribe(this, &GrummController::AudioActionCallback);
    LetterPickupManager::Instance()->RefreshDailyWordData();
    MissionManager::Instance()->GetFromServer();
}

void GrummController::OnPhysicsStep()
{
    if (GameRunning())
        m_OldCollisionTransform = m_GrummCollisionTransform->Position();
}

void GrummController::OnFrame()
{
    if (!GameController::Instance()->IsInRun() || m_State == eState::Stopped)
        return;

    // After a crash he still drives and moves, but controls, recovery, slow motion and movement
    // audio are skipped.
    if (m_State == eState::Damaged) {
        m_Tilt = 0;
        UpdateDriving();
        UpdateMotion();
        return;
    }

    if (Time::Scale() > 0) {
        UpdateControllerInput();
        UpdateDriving();
        UpdateMotion();
        m_JumpGraceTimer = std::max(0.0f, m_JumpGraceTimer - Time::Delta());
        UpdateRecovery();
        // This timer counts unscaled time, so it is kept in this branch to make it wait while the
        // time scale is 0.
        UpdateSlowMotion();
    } else {
        UpdateMotion();
    }
    UpdateMovementAudio();
}

void GrummController::OnLateFrame()
{
    // GameRunning is also true in Respawn, so that state is ruled out separately.
    if (Time::Scale() > 0 && GameRunning() && m_State != eState::Respawn)
        UpdateCollisionObsticle();
}

bool GrummController::GameRunning() const
{
    return m_State != eState::Stopped && m_State != eState::Damaged && GameController::Instance()->IsInRun();
}

bool GrummController::SetState(eState state, bool force)
{
    // With force, the same state is ended and begun again in full.
    if (state == m_State && !force)
        return false;

    // EndState reads m_State to know what to close, so it has to run before the exchange;
    // BeginState reads the new value.
    EndState();
    const eState previous = std::exchange(m_State, state);
    ClearControlStates();
    BeginState(previous);
    return true;
}

void GrummController::EndState()
{
    if (m_State == eState::Respawn)
        EndRespawn();
    else if (m_State == eState::Boss)
        EndBossState();
}

void GrummController::BeginState(eState previous)
{
    switch (m_State) {
    case eState::Stopped: BeginStopped(); break;
    case eState::Running: BeginRunning(); break;
    case eState::Boss: BeginBossState(); break;
    case eState::Respawn: BeginRespawn(); break;
    case eState::Damaged: BeginDamaged(previous); break;
    case eState::Animation: break;
    }
}

void GrummController::BeginStopped()
{
    m_ControlState = eControlState::Off;
    m_CurrentVelocity = 0;
    m_DuckingState = false;
    m_SlammingState = false;
    m_RevivedAt = nullptr;
    MovementAudioStop();
    EffectsManager::Instance()->StopCurretZoneParticles();
    SwipeInterpreter::Instance()->SetSwipeActive(false);
    if (m_EffectsRoot)
        m_EffectsRoot->SetActive(false);
}

void GrummController::BeginRunning()
{
    m_ControlState = eControlState::Normal;
    SwipeInterpreter::Instance()->SetSwipeActive(true);
    if (m_EffectsRoot)
        m_EffectsRoot->SetActive(true);
}

void GrummController::NewGame()
{
    m_scoreMultiplierPickupActive = false;
    m_AirTime = 0;
    m_MysteryBoxesCollected.clear();
    m_GiftBoxesCollected = 0;
    m_DesiredTilt = 0;
    ResetVelocity();
    ResetDistance();
    StartMetrics();
    m_ControlState = eControlState::Normal;
}

void GrummController::StartRunning(bool fromBoss)
{
    // If he is running already this does nothing, but the steps below still take place.
    SetState(eState::Running);
    SetAnimationPrefix(GameAnimationPrefix());
    // After a boss the same run goes on: he takes the return velocity, and the missions, recovery
    // and face are not started afresh.
    if (fromBoss) {
        PlayInstantThenCycle("Boss_Outro");
        m_CurrentVelocity = m_BossReturnVelocity;
        return;
    }

    ShowScoreMultiplier();
    MissionManager::Instance()->StartMissions();
    ResetGrummRecovery();
    ResetFace();
    PlayAnimationInstant("Cycle");
}

void GrummController::SetSlowDownTime(float seconds)
{
    m_SlowDownTime = seconds;
    m_SlowDownDelta = 1 / seconds;
}

void GrummController::UpdateSlowMotion()
{
    if (m_SlowDownTime <= 0)
        return;
    // Real time, so that the slowed game does not stretch its own countdown.
    m_SlowDownTime = std::max(0.0f, m_SlowDownTime - Time::UnscaledDelta());
    // The curve is read backwards, from near 1 down to 0: of 2 seconds, 0.5 left reads it at 0.25.
    // The last step sets the scale to 1 whatever the curve holds at its end.
    Time::SetScale(m_SlowDownTime > 0 ? m_SlowCurve.Evaluate(m_SlowDownTime * m_SlowDownDelta) : 1);
}

Vec3 GrummController::GetGrummCollisionFront() const
{
    // Built on the lane position and not on m_GrummPos, so the height of a jump plays no part in
    // it.
    return m_CC_StandTransform->LocalPosition() + m_InterpolatedLanePosition +
           kForward * (m_CC_Radius + Controls().m_CC_Distance);
}

void GrummController::PlaceLanes(Vec3 position)
{
    // With all three equal, there is no way left to go between two lanes.
    m_CurrentLanePosition = m_NextLanePosition = m_InterpolatedLanePosition = position;
}

void GrummController::SetPositionAndOrientation(Vec3 position, bool resetGrumm)
{
    // Leaving a respawn flight puts him at its end, so he is stopped before he is placed.
    if (resetGrumm)
        SetState(eState::Stopped);
    PlaceLanes(position);
    if (resetGrumm) {
        SetInitialPositionAndRotation(position, kNoRotation);
        CenterCameraLane(0);
    }
    UpdateMotion();
    FollowManager::Instance()->ResetMovement();
}

void GrummController::SetInitialPositionAndRotation(Vec3 position, Quat rotation)
{
    // These carriers take the world pose; the parts in the next loop are zeroed within their
    // parents and keep their own scale.
    for (const Ref<Transform>& carrier : {m_FloorTransform, m_GrummCollisionTransform, m_GrummTransformRoot})
        carrier->SetPositionAndRotation(position, rotation);
    for (const Ref<Transform>& part : {m_GrummTransform, m_GrummAnimationTransform, m_CharacterAnchor})
        if (part)
            part->SetLocalPose(kZero, kNoRotation, part->LocalScale());
    m_FloorTransform->GetObject().SetActive(true);
    m_BobShadow->SetActive(true);

    m_GrummPos = kZero;
    m_GrummRot = kNoRotation;
    m_GrummRotDestinationOld = m_GrummRotDestinationNew = m_GrummRotDestinationTime = 0;
    m_CameraHeight = m_FloorOffset = 0;
    m_FloorPosition = m_OldCollisionTransform = position;
    // Push equal to gravity means rest: VerticalSpeed gives 32.9 - 32.9 = 0. That holds only with
    // m_SlammingState off, since a slam counts gravity twice and would give -32.9.
    m_JumpVelocity = m_GravityScale;
    m_OnGround = true;
    m_SlammingState = false;

    ClearLaneChange();
    m_Tilt = m_LeanProgress = 0;
    m_LeanAngle = kZero;
    m_LastCollider.clear();
    m_NewCollider.clear();
}

void GrummController::UpdatePositions()
{
    const Quat& orientation = m_InterpolatedLaneOrientation;
    // The offset counts only while he stands: with the lane at 0 and an offset of 1.2, the floor
    // is at 1.2 under his feet, and back at 0 once he is in the air.
    m_FloorPosition = m_InterpolatedLanePosition + kUp * (m_OnGround ? m_FloorOffset : 0);
    m_YPos = m_GrummPos.y;

    m_GrummTransformRoot->SetPositionAndRotation(m_InterpolatedLanePosition, orientation);
    m_GrummTransform->SetLocalPosition(m_GrummPos);
    m_GrummTransform->SetLocalRotation(m_GrummRot);
    m_TiltPivot->SetLocalEulerAngles(m_LeanAngle);
    if (m_GrummAnimationTransform)
        m_GrummAnimationTransform->SetLocalRotation(m_GrummLaneSwitchOrientation);

    // The world position can be set as a local one because the parent is at the origin. It is read
    // after the root and m_GrummTransform have been written, or it would lag behind them. The
    // rotation is the lane's, so his own pitch does not turn the collision transform.
    m_GrummCollisionTransform->SetLocalPosition(m_GrummTransform->Position());
    m_GrummCollisionTransform->SetLocalRotation(orientation);
    m_GrummTransformTeleport->SetLocalPosition(kForward * m_InterpolatedLanePosition.z);
    m_FloorTransform->SetPositionAndRotation(m_FloorPosition, orientation);
}

}  // namespace grumm
