/*
 * Reacts to a collider entering a zone trigger by changing the effects, music, tint, camera lane
 * or pickups. The render, music and tint triggers share one lookup: they climb to the track node
 * above them and read the transition name from its user data. That name then selects the effects
 * state or the music. The remaining triggers pass straight on to a single manager and need no
 * name.
 */
#include "track/objects/triggers/ZoneTriggers.h"

#include "debugconsole/Starwick.h"
#include "endless/EndlessTrackNodeData.h"
#include "engine/render/DebugLines.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "presentation/effects/EffectsManager.h"
#include "track/builder/TrackNode.h"
#include "track/effects/TrackTintMgr.h"

namespace grumm {

DESCRIBE(TriggerRenderTransition)
{
    FIELD(transitionData);
    FIELD(changeMusic);
    METHOD(OnTriggerEnter);
}

std::string TriggerRenderTransition::GetTransitionName(const Component& trackObject)
{
    const Ref<TrackNode> node = trackObject.GetComponentInParents<TrackNode>();
    // A missing node, missing user data and user data of another type all end up as null here, and
    // so share the first error below. Data with an empty name gets the second error, and the empty
    // string is still returned.
    const auto* data = node ? dynamic_cast<const EndlessTrackNodeData*>(node->UserData().get()) : nullptr;
    if (!data)
        Log::Error("[Track] Expected GrummTrackNodeData object on TrackNode user data. Has it not been added when the "
                   "track was added to the track queue?",
                   &trackObject);
    else if (data->renderTransitionEffectName.empty())
        Log::Error("[RenderTransition] Expected code to have placed a renderTransitionEffectName into tracks where "
                   "there is a RenderTransition trigger!",
                   &trackObject);
    return data ? data->renderTransitionEffectName : std::string();
}

void TriggerRenderTransition::OnCreated()
{
    DebugLines::Gizmos().Subscribe(this, &TriggerRenderTransition::DrawGizmos);
}

float TriggerRenderTransition::CalculateMaxTransitionDistance() const
{
    // The centre is transformed as a vector, not as a point, so the result is the distance from
    // the object's origin to the middle of the box, wherever the piece lies. The object must carry
    // a BoxCollider.
    return Magnitude(GetTransform().TransformVector(GetComponent<BoxCollider>()->Center()));
}

void TriggerRenderTransition::OnTriggerEnter(const Ref<Collider>&)
{
    Starwick::Log("[Track] Render Transition Collider Hit");
    const std::string name = GetTransitionName(*this);
    const Ref<EffectsManager> effects = EffectsManager::Instance();
    const EffectsState* next = effects->FindEffectsState(name);
    // Leaving here keeps the running effect and music as they are.
    if (!next) {
        Log::Error("[RenderTransition] Unknown render transition: " + name, this);
        return;
    }
    // Fog that closes in does so at the hero's own pace, and so seems to stand still.
    const float room = CalculateMaxTransitionDistance();
    // With a room of 60, fog going from 120 to 80 gives a closing of 40, so the length is 40 and
    // the remaining 20 is passed last. Fog going from 80 to 120 gives -40, so the whole room of 60
    // is used and 0 remains. Without a current effect the whole room is used too.
    const float closing = effects->CurrentEffect() ? effects->CurrentEffect()->fog2End - next->fog2End : 0;
    const float length = closing > 0 ? closing : room;
    effects->DoEffect(name, transitionData, changeMusic, length, room - length);
}

void TriggerRenderTransition::RunValidation()
{
    ExpectTriggerLayer("Expected RenderTransition object to be on Triggers layer to work");
}

void TriggerRenderTransition::DrawGizmos() const
{
    // The drawing is subscribed once, on creation, so a disabled component has to be left out
    // here.
    if (!IsActiveAndEnabled())
        return;
    const Transform& own = GetTransform();
    DebugLines::WireSphere(own.Position(), 1, Color::Blue());
    DebugLines::Ray(own.Position(), own.TransformVector(GetComponent<BoxCollider>()->Center()), Color::Blue());
}

DESCRIBE(TriggerMusicTransition)
{
    METHOD(OnTriggerEnter);
}

void TriggerMusicTransition::OnTriggerEnter(const Ref<Collider>&)
{
    EffectsManager::Instance()->PlayMusic(TriggerRenderTransition::GetTransitionName(*this));
}

DESCRIBE(TrackTintTransitionTrigger)
{
    FIELD(m_TransitionDistance);
    METHOD(OnTriggerEnter);
}

void TrackTintTransitionTrigger::OnTriggerEnter(const Ref<Collider>&)
{
    // The lookup logs its own errors. A name without an effects state leaves the tint as it was,
    // with no further message.
    const std::string name = TriggerRenderTransition::GetTransitionName(*this);
    if (const EffectsState* state = EffectsManager::Instance()->FindEffectsState(name))
        TrackTintMgr::Instance()->SetColor(state->characterTint, m_TransitionDistance);
}

DESCRIBE(TriggerCenterCamera)
{
    METHOD(OnTriggerEnter);
}

void TriggerCenterCamera::OnTriggerEnter(const Ref<Collider>&)
{
    GrummController::Instance()->CenterCameraLane();
}

DESCRIBE(TriggerEndPickup)
{
    FIELD(pickup);
    METHOD(OnTriggerEnter);
}

void TriggerEndPickup::OnTriggerEnter(const Ref<Collider>&)
{
    PickupManager::Instance()->EndPickup(pickup);
}

}  // namespace grumm
