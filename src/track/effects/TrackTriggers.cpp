/*
 * Turns contacts with trigger volumes into effects: a bend queued on the camera's curve animator,
 * a clip played on another object, or a burst of particles. The bend and the clip react to
 * whatever collider is reported, while the particles answer only to the cart and need it to leave
 * before they play again. Activation puts the animated object and the particle switch back to
 * their starting state, since pieces are re-used.
 */
#include "track/effects/TrackTriggers.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/math/Random.h"
#include "engine/render/DebugLines.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/GameLayers.h"
#include "presentation/camera/CameraController.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {
namespace {

bool IsCart(const Collider& collider)
{
    // The tag is read from the collider's own object, so each part of the cart that should count
    // has to carry it.
    return collider.GetObject().Tag() == "Kart";
}

float RandomSign()
{
    return Random::Range(0, 2) == 0 ? -1.f : 1.f;
}

}  // namespace

DESCRIBE(TrackTriggerBase) {}

void TrackTriggerBase::RunValidation()
{
    ExpectTriggerLayer("Expected layer to be Triggers for ThemeSelectTrigger:" + Name());
}

void TrackTriggerBase::ExpectTriggerLayer(const std::string& message) const
{
    if (GetObject().Layer() != LayerNumber(GameLayers::Triggers))
        throw ValidationException(message, GetObject());
}

DESCRIBE(TrackTriggerBroadcaster) {}

DESCRIBE(TrackBendTrigger)
{
    FIELD(bend);
    METHOD(OnTriggerEnter);
}

void TrackBendTrigger::OnTriggerEnter(const Ref<Collider>&)
{
    CameraController::Instance()->trackCurveAnimator->EnqueueBend(TrackCurveAnimator::BendPlane::yz, bend);
}

DESCRIBE(TrackAnimationTrigger)
{
    FIELD(m_TrackAnimationObject);
    FIELD(m_AnimationModfierObject);
    METHOD(OnTriggerEnter);
    METHOD(OnCollisionEnter);
}

void TrackAnimationTrigger::OnCreated()
{
    DebugLines::Gizmos().Subscribe(this, &TrackAnimationTrigger::DrawGizmos);
}

void TrackAnimationTrigger::OnActivated()
{
    // Out of the pool it still has the pose in which it was left.
    m_TrackAnimationObject->Stop();
    // Sampling between Play and Stop poses the object from its clip without leaving it running;
    // OnTriggerEnter starts it for real.
    m_TrackAnimationObject->Play();
    m_TrackAnimationObject->Sample();
    m_TrackAnimationObject->Stop();
    if (!m_AnimationModfierObject)
        return;
    // The x and z scales are replaced by 1 or -1, not multiplied, and their signs are drawn
    // separately. Only y keeps its value.
    const float x = RandomSign();
    m_AnimationModfierObject->SetLocalScale({x, m_AnimationModfierObject->LocalScale().y, RandomSign()});
}

void TrackAnimationTrigger::OnTriggerEnter(const Ref<Collider>&)
{
    m_TrackAnimationObject->Play();
}

void TrackAnimationTrigger::DrawGizmos() const
{
    // The subscription is made once in OnCreated and lasts through deactivation, so an instance
    // waiting in the pool has to be filtered out here.
    if (IsActiveAndEnabled())
        TrackParticleMgr::DrawGizmoParticlePlaceholder(GetTransform(), false);
}

DESCRIBE(TrackFallParticles)
{
    FIELD(trackParticles);
    METHOD(OnTriggerEnter);
    METHOD(OnTriggerExit);
}

void TrackFallParticles::OnTriggerEnter(const Ref<Collider>& other)
{
    // The cart test comes first so that another collider cannot use up the switch.
    if (!IsCart(*other) || !std::exchange(lTriggerSwitch, false))
        return;
    for (const Ref<ParticleSystem>& system : trackParticles) {
        if (system)
            system->Play();
    }
}

void TrackFallParticles::OnTriggerExit(const Ref<Collider>& other)
{
    // The first cart collider to leave arms the switch again, even if another is still inside.
    // Other colliders leave it as it was.
    lTriggerSwitch |= IsCart(*other);
}

}  // namespace grumm
