/*
 * Carries the rock through one flight at a time. StartReturnFire silences and stops the walker and
 * notes where the rock is, OnFrame moves it through Fly until m_Timer reaches m_Duration, and End
 * reports the finish after a delay. The flag started stays true through that delay, so it covers
 * the explosion as well as the flight. Reset puts back what a flight changed and runs on each
 * activation.
 */
#include "game/boss/ReturnFireObject.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/boss/BossWalkers.h"
#include "presentation/camera/CameraController.h"
#include "track/pieces/bend/GrummCurvedWorldController.h"

namespace grumm {

namespace {

constexpr float kEndDelay = 2;
// Three full turns for a flight, however long it lasts.
constexpr float kTurnsDegrees = 1080;

void PlayParticles(const Ref<ParticleSystem>& particles, bool play)
{
    if (!particles)
        return;
    if (play)
        particles->Play();
    else
        particles->Stop();
}

}  // namespace

DESCRIBE(ReturnFireObject)
{
    FIELD(m_DustParticleSystem);
    FIELD(m_GroundHitParticleSystem);
    FIELD(m_ExplosionParticleSystem);
    FIELD(m_Animation);
    FIELD(m_Mesh);
    FIELD(m_Root);
    FIELD(m_CollisionModel);
    FIELD(m_CollisionTap);
    FIELD(m_CollisionTapRoot);
    FIELD(m_Audio);
    FIELD(m_MaxVolume);
    // Fly and Reset refer to End by this name when they schedule and cancel it.
    METHOD(End);
}

void ReturnFireObject::OnCreated()
{
    if (m_Root)
        m_RootResetLocalPos = m_Root->LocalPosition();
    m_SplineWalkerController = GetComponent<BossWalkerController>();
}

void ReturnFireObject::Reset()
{
    started = false;
    // An End still pending from an earlier flight would otherwise clear started and call the
    // finish handler in the middle of the next one.
    CancelInvoke("End");
    PlayParticles(m_DustParticleSystem, true);
    PlayParticles(m_GroundHitParticleSystem, true);
    if (m_Animation)
        m_Animation->Play();
    if (m_SplineWalkerController)
        m_SplineWalkerController->SetEnabled(true);
    if (m_CollisionModel)
        m_CollisionModel->SetActive(true);
    if (m_CollisionTap)
        m_CollisionTap->SetEnabled(true);
    if (m_Mesh) {
        m_Mesh->GetObject().SetActive(true);
        m_Mesh->GetTransform().SetLocalRotation(kNoRotation);
    }
    // Fly moves the root in world space, so its own local place has to be put back before the
    // walker is used again.
    if (m_Root)
        m_Root->SetLocalPosition(m_RootResetLocalPos);
    m_Volume = m_MaxVolume;
}

void ReturnFireObject::StartReturnFire(const Curve& lCurve, float lDuration, Ref<Transform> lTarget,
                                       Handler lOnExplodeBegan, Handler lOnExplodeFinished)
{
    PlayParticles(m_GroundHitParticleSystem, false);
    PlayParticles(m_DustParticleSystem, false);
    if (m_Animation)
        m_Animation->Stop();
    m_Volume = 0;
    if (m_SplineWalkerController)
        m_SplineWalkerController->SetEnabled(false);
    if (m_CollisionModel)
        m_CollisionModel->SetActive(false);
    if (m_CollisionTap)
        m_CollisionTap->SetEnabled(false);
    started = true;
    m_Timer = 0;
    m_AnimationSpeed = lCurve;
    m_Duration = lDuration;
    m_TargetObj = std::move(lTarget);
    m_OnExplodeBegin = std::move(lOnExplodeBegan);
    m_OnExplodeFinished = std::move(lOnExplodeFinished);
    // The start is kept as a world position, so later movement of this object does not shift the
    // path.
    m_RootReturnStartPos = m_Root ? m_Root->Position() : GetTransform().Position();
    const Vec3 target = m_TargetObj ? m_TargetObj->Position() : m_RootReturnStartPos;
    // This is the axis the rock spins about. A target at the start point leaves no direction to
    // normalise, so forward stands in.
    m_TargetDir = Approximately(target, m_RootReturnStartPos) ? kForward : Normalized(target - m_RootReturnStartPos);
}

void ReturnFireObject::OnFrame()
{
    // The timer test keeps the explosion from repeating while started is still true and End is
    // pending. It also keeps a zero duration out of the divisions in Fly.
    if (started && m_Timer < m_Duration)
        Fly();
    const Ref<CameraController> camera = CameraController::Instance();
    if (m_CollisionTapRoot && camera && camera->CurvedWorldController() && Camera::Main())
        if (const Ref<Transform> parent = m_CollisionTapRoot->Parent())
            m_CollisionTapRoot->SetPosition(camera->CurvedWorldController()->BendPoint(parent->Position()));
    // Scaling by the time scale makes the sound fall silent when the game's time stands still.
    if (m_Audio)
        m_Audio->SetVolume(m_Volume * Time::Scale());
}

void ReturnFireObject::Fly()
{
    m_Timer += Time::Delta();
    // Read anew each frame, so the rock follows a moving target. Without a target it stays at its
    // start.
    const Vec3 target = m_TargetObj ? m_TargetObj->Position() : m_RootReturnStartPos;
    // The curve turns the share of time into a share of the way: 0.5 seconds into a flight of 2
    // evaluates it at 0.25, and a result of 0.1 puts the rock a tenth of the way along.
    const float share = Clamp01(m_AnimationSpeed.Evaluate(m_Timer / m_Duration));
    if (m_Root)
        m_Root->SetPosition(m_RootReturnStartPos + (target - m_RootReturnStartPos) * share);
    if (m_Timer >= m_Duration) {
        if (m_OnExplodeBegin)
            m_OnExplodeBegin(*this);
        if (m_Mesh)
            m_Mesh->GetObject().SetActive(false);
        PlayParticles(m_ExplosionParticleSystem, true);
        Invoke("End", kEndDelay);
    }
    // At 0.5 seconds of a 2 second flight the angle is 0.5 * 1080 / 2 = 270 degrees.
    if (m_Mesh)
        m_Mesh->GetTransform().SetLocalRotation(AngleAxis(m_Timer * kTurnsDegrees / m_Duration, m_TargetDir));
}

void ReturnFireObject::End()
{
    started = false;
    if (m_OnExplodeFinished)
        m_OnExplodeFinished(*this);
}

}  // namespace grumm
