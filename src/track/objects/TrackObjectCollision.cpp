/*
 * Passes hits from a template's broadcasters on to whoever handles the track object, and lets
 * several objects share a grind group by renaming their colliders. The group lives only in the
 * collider's name: SetGrindGroup writes it and FindGrindGroup reads it back. The first renaming
 * saves the original names for the later reset.
 */
#include "track/objects/TrackObjectCollision.h"

#include "game/GameLayers.h"
#include "game/collision/ColliderMeta.h"
#include "game/collision/CollisionEventBroadcaster.h"
#include "track/objects/TrackObjectModel.h"
#include "track/objects/TrackSystemHelper.h"

namespace grumm {

DESCRIBE(TrackObjectCollision)
{
    FIELD(preserveColliderNames);
    FIELD(grummCollisions);
    METHOD(OnTriggerBreak);
    METHOD(OnTriggerSmash);
}

void TrackObjectCollision::OnCreated()
{
    for (const Ref<CollisionEventBroadcaster>& broadcaster : grummCollisions) {
        // RelayBreak raises the event directly, so an override of OnTriggerBreak does not run for
        // hits that arrive this way.
        broadcaster->TriggerBreak.Subscribe(this, &TrackObjectCollision::RelayBreak);
        broadcaster->TriggerSmash.Subscribe(this, &TrackObjectCollision::OnTriggerSmash);
    }
}

std::string_view TrackObjectCollision::FindGrindGroup(const Collider& collider)
{
    const std::string_view name = collider.Name();
    // "Grind:left" gives "left". A bare "Grind:" gives an empty result, just like a name without
    // the prefix.
    return name.starts_with(kGrindGroupPrefix) ? name.substr(kGrindGroupPrefix.size()) : std::string_view();
}

void TrackObjectCollision::SetGrindGroup(std::string_view name)
{
    // Saved only once: on a change from group a to group b, the current names are already
    // "Grind:a" and must not be taken for the defaults. Colliders added after this are not
    // renamed.
    if (m_Renamed.empty() && !name.empty()) {
        for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>(Inactive::Include))
            m_Renamed.push_back({collider, collider->Name()});
    }
    for (const auto& [collider, defaultName] : m_Renamed)
        collider->GetObject().SetName(name.empty() ? defaultName : std::string(kGrindGroupPrefix).append(name));
}

void TrackObjectCollision::ResetColliderNames()
{
    if (!preserveColliderNames)
        SetGrindGroup({});
}

void TrackObjectCollision::AppliedToTrack(const Ref<TrackObjectModel>& model)
{
    trackObjectModel = model;
    OnAppliedToTrack.Raise(*this);
}

void TrackObjectCollision::RemovedFromTrack()
{
    // Raised before the model is cleared, so listeners can still reach it; AppliedToTrack sets it
    // first for the same reason.
    OnRemovedFromTrack.Raise(*this);
    trackObjectModel = nullptr;
}

void TrackObjectCollision::RunValidation()
{
    CheckColliders(
        [](const Collider& collider) {
            // Colliders on the trigger layer need no metadata.
            return collider.GetObject().Layer() != LayerNumber(GameLayers::Triggers) &&
                   !TrackSystemHelper::FindFirstColliderMetaData(collider);
        },
        "Expected all colliders to have a ColliderMeta component on themselves or an ancestor (such as the collision's "
        "own object), but found {0} without one.");
    CheckColliders(
        [](const Collider& collider) { return collider.GetObject().Layer() == 0; },
        "Expected all colliders to have a layer set to collide with, but found {0} colliders set to 'Default'.");
}

void TrackObjectCollision::CheckColliders(bool (*isWrong)(const Collider&), std::string_view message) const
{
    std::vector<Ref<Collider>> wrong = GetComponentsInChildren<Collider>(Inactive::Include);
    // Keeps just the offenders: their number goes into the message, and the first is attached to
    // the exception.
    std::erase_if(wrong, [&](const Ref<Collider>& collider) { return !isWrong(*collider); });
    if (!wrong.empty())
        throw ValidationException(Format(message, wrong.size()), wrong.front());
}

}  // namespace grumm
