/*
 * Shows one camera behaviour at a time on the main camera, or a blend of two. Behaviours are
 * registered by name on the first frame, and BeginUse makes one current and keeps the one before
 * as the source of the blend. Each late frame updates the current behaviour, and during a blend
 * the previous one too, and Show then writes position, rotation, field of view and world bend
 * together. A shake is laid over the pose only when no blend runs. Triggers start one with a
 * strength that depends on their distance ahead of the hero.
 */
#include "presentation/camera/CameraController.h"

#include "engine/render/Camera.h"
#include "game/hero/GrummController.h"
#include "presentation/camera/CameraBehaviours.h"
#include "track/pieces/bend/GrummCurvedWorldController.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {
namespace {

constexpr float kAspectScale = 1.5f;
// The narrowest window, width over height, whose view is set by the height alone; a narrower one sees as wide as this.
constexpr float kNarrowestAspect = 9.0f / 21;

// The vertical field of view that keeps a window at least as wide a view as the narrowest phone has at that angle, so
// that what stands beside the track or the menu's board stays in sight.
float FieldOfViewFor(float fieldOfView, float aspect)
{
    // An aspect of zero or less would break the division below, so the angle is then left as it
    // is.
    if (aspect <= 0 || aspect >= kNarrowestAspect)
        return fieldOfView;
    // Widens the half height by as much as the window is too narrow: 60 degrees at an aspect of 9
    // to 24 becomes about 66.8.
    const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad) * kNarrowestAspect / aspect;
    return 2 * std::atan(halfHeight) * kRadToDeg;
}

std::string_view BehaviourName(std::string_view objectName)
{
    // Takes the part between the first two underscores, so "x_Follow_2" gives "Follow". Without an
    // underscore find returns npos, which plus 1 wraps to 0, and the whole name is kept.
    objectName.remove_prefix(objectName.find('_') + 1);
    return objectName.substr(0, objectName.find('_'));
}

}  // namespace

DESCRIBE(CameraController)
{
    FIELD(focusTransform);
    FIELD(defaultBehaviour);
    FIELD(mainCamera);
    FIELD(mainCameraTransform);
    FIELD(mainCameraSkyGradient);
    FIELD(m_EaseTween);
    FIELD(m_Shake);
    FIELD(m_ShakeAmplify);
    FIELD(m_TimeAmplify);
    METHOD(DoCamersShake);
    // After the hero has moved, and before the bend goes to the shaders.
    ORDER(100);
}

using CurvedWorldState = CameraController::CurvedWorldState;

CurvedWorldState CurvedWorldState::Lerp(const CurvedWorldState& start, const CurvedWorldState& target, float t)
{
    // Qualified, since a plain Lerp would find this member and not the engine's functions.
    return {engine::Lerp(start.size, target.size, t), engine::Lerp(start.offset, target.offset, t)};
}

CurvedWorldState CurvedWorldState::OfTrack(const TrackCurveAnimator& track)
{
    const auto sideways = track.GetBendState(TrackCurveAnimator::BendPlane::xz);
    const auto vertical = track.GetBendState(TrackCurveAnimator::BendPlane::yz);
    return {{sideways.bend, vertical.bend}, {sideways.zOffset, vertical.zOffset}};
}

void CurvedWorldState::Apply(GrummCurvedWorldController& target) const
{
    target.m_BendSizeX = size.x;
    target.m_BendSizeY = size.y;
    target._X_Camera_Bend_Offset_GLOBAL = offset.x;
    target._Y_Camera_Bend_Offset_GLOBAL() = offset.y;
}

void CameraController::OnCreated()
{
    Super::OnCreated();
    m_CurvedWorldController = GetComponent<GrummCurvedWorldController>();
    trackCurveAnimator = GetComponent<TrackCurveAnimator>();
}

void CameraController::OnFirstFrame()
{
    mainCameraSkyGradient->SetActive(true);
    // Registration has to come first, because the default behaviour is looked up by name.
    for (const Ref<CameraBehaviourBase>& behaviour : GetComponentsInChildren<CameraBehaviourBase>())
        Register(behaviour);
    BeginUse(defaultBehaviour, false);
    m_AspectScale = kAspectScale;
}

void CameraController::Register(const Ref<CameraBehaviourBase>& behaviour)
{
    // On a duplicate the first one keeps the name. The later one is still set up below, but cannot
    // be begun by that name.
    if (!m_CameraBehaviours.emplace(BehaviourName(behaviour->Name()), behaviour).second)
        Log::Error("Another camera behaviour has this name", behaviour.Get());
    // Set before Reset, which reads the focus transform through it.
    behaviour->m_Controller = this;
    behaviour->Reset();
}

Ref<CameraBehaviourBase> CameraController::GetBehaviour(std::string_view name) const
{
    const auto found = m_CameraBehaviours.find(name);
    return found == m_CameraBehaviours.end() ? nullptr : found->second;
}

void CameraController::BeginUse(std::string_view name, bool transition)
{
    if (const Ref<CameraBehaviourBase> behaviour = GetBehaviour(name))
        BeginUse(behaviour, transition);
    else
        Log::Error(Format("Unknown Camera Behaviour: {0}", name));
}

void CameraController::BeginUse(std::string_view name, float seconds)
{
    BeginUse(name, true);
    // Has to follow the call, which sets the time to the behaviour's own.
    m_TransitionTime = seconds;
}

void CameraController::BeginUse(const Ref<CameraBehaviourBase>& behaviour, bool transition)
{
    if (!behaviour || behaviour == m_CurrentBehaviour)
        return;
    // A blend is still running, so its source is let go and its target becomes the new source.
    // Going from A to B and then to C ends A and blends from B's full pose, not from the mixture
    // on screen.
    if (m_InTransition && m_LastBehaviour)
        EndUse(m_LastBehaviour);

    behaviour->BeginUse();
    behaviour->InternalUpdate();
    m_LastBehaviour = std::exchange(m_CurrentBehaviour, behaviour);
    m_InTransition = transition && m_LastBehaviour;
    m_TransitionTime = behaviour->transitionTime;
    // With no time to blend over, the weight starts at 1 and ShowBlend finishes on its first
    // frame.
    m_TransitionWeight = m_InTransition && m_TransitionTime > 0 ? 0 : 1;
}

void CameraController::EndUse(const Ref<CameraBehaviourBase>& behaviour)
{
    behaviour->EndUse();
}

void CameraController::ClearCameraBehaviour()
{
    m_CurrentBehaviour = m_LastBehaviour = nullptr;
}

void CameraController::OnLateFrame()
{
    if (!m_CurrentBehaviour)
        return;
    const CurvedWorldState bend = Update(*m_CurrentBehaviour);
    if (m_InTransition && m_LastBehaviour)
        ShowBlend(bend);
    else
        ShowSteady(bend);
}

CurvedWorldState CameraController::Update(CameraBehaviourBase& behaviour) const
{
    behaviour.InternalUpdate();
    behaviour.InterpolateUpdateResults();
    // What is shown has to derive from CameraBehaviour: for one that has only the base class, this
    // cast throws std::bad_cast.
    return dynamic_cast<CameraBehaviour&>(behaviour).GetCurvedWorldState(*trackCurveAnimator);
}

void CameraController::ShowSteady(const CurvedWorldState& bend)
{
    Transform& pose = m_CurrentBehaviour->GetTransform();
    // The swing does not pile up, because the next update writes the behaviour's plain pose over
    // it.
    if (m_UseShake && m_CurrentBehaviour->m_AllowShake)
        pose.SetLocalPosition(pose.LocalPosition() + AdvanceShake());
    Show(pose.LocalPosition(), pose.LocalRotation(), m_CurrentBehaviour->fieldOfView, bend);
}

void CameraController::ShowBlend(const CurvedWorldState& bend)
{
    const CurvedWorldState lastBend = Update(*m_LastBehaviour);
    // At 0.1 seconds a frame, a blend of 0.5 seconds gains 0.2 each time and is done on the fifth
    // frame.
    m_TransitionWeight += m_TransitionTime > 0 ? Time::Delta() / m_TransitionTime : 1;
    if (m_TransitionWeight >= 1) {
        m_InTransition = false;
        m_TransitionWeight = 1;
        // The source stays in use up to here, since its pose is needed and updated for as long as
        // the blend lasts.
        EndUse(m_LastBehaviour);
    }

    const Transform& from = m_LastBehaviour->GetTransform();
    const Transform& to = m_CurrentBehaviour->GetTransform();
    // Only position and rotation are eased; field of view and bend take the plain weight.
    const float eased = m_EaseTween.Evaluate(m_TransitionWeight);
    // A curve that overshoots may swing the camera's rotation, but never carry it past either place.
    Show(Lerp(from.LocalPosition(), to.LocalPosition(), Clamp01(eased)),
         Lerp(from.LocalRotation(), to.LocalRotation(), eased),
         Lerp(m_LastBehaviour->fieldOfView, m_CurrentBehaviour->fieldOfView, m_TransitionWeight),
         CurvedWorldState::Lerp(lastBend, bend, m_TransitionWeight));
}

void CameraController::Show(Vec3 position, Quat rotation, float fieldOfView, const CurvedWorldState& bend)
{
    mainCameraTransform->SetLocalPosition(position);
    mainCameraTransform->SetLocalRotation(rotation);
    mainCamera->SetFieldOfView(FieldOfViewFor(fieldOfView, mainCamera->Aspect()));
    bend.Apply(*GrummCurvedWorldController::get());
}

void CameraController::DoCamersShake(float seconds, float intensity)
{
    // While a shake of 0.8 runs, one of 0.5 is dropped, but another of 0.8 starts the timer
    // afresh. Once it has ended, its strength no longer counts.
    if (m_UseShake && intensity < m_ShakeIntensity)
        return;
    m_UseShake = true;
    m_ShakeTimer = seconds;
    m_ShakeIntensity = intensity;
}

Vec3 CameraController::AdvanceShake()
{
    m_ShakeTimer -= Time::Delta();
    m_UseShake = m_ShakeTimer >= 0;
    // Not set back between shakes, so the next one goes on along the curve from where the last
    // stopped.
    m_ShakeTime += m_TimeAmplify * Time::Delta();
    const Vec3 swing(m_Shake.Evaluate(m_ShakeTime.x), m_Shake.Evaluate(m_ShakeTime.y), m_Shake.Evaluate(m_ShakeTime.z));
    // The time left is also the fade: 0.4 seconds before the end the swing is at 40 percent. A
    // shake shorter than a second therefore never reaches full strength.
    return m_ShakeAmplify * swing * Clamp01(m_ShakeTimer) * m_ShakeIntensity;
}

bool CameraController::CurveWorld() const
{
    return m_CurvedWorldController->m_IsBendDisabled;
}

void CameraController::SetCurveWorld(bool disabled)
{
    m_CurvedWorldController->m_IsBendDisabled = disabled;
}

DESCRIBE(ScreenShakeTrigger)
{
    FIELD(m_Time);
    FIELD(m_Intensity);
    FIELD(m_Distance);
    METHOD(Shake);
}

void ScreenShakeTrigger::Shake()
{
    const float ahead = GetTransform().Position().z - GrummController::Instance()->FloorPosition().z;
    // With a strength of 1 and a reach of 50, an object 10 ahead shakes at 0.8. The check also
    // keeps a reach of zero from being divided by.
    if (ahead > 0 && ahead < m_Distance)
        CameraController::Instance()->DoCamersShake(m_Time, m_Intensity * (1 - ahead / m_Distance));
}

}  // namespace grumm
