#pragma once

#include "Prelude.h"
#include "engine/physics/Collider.h"

namespace grumm {

// The messages that the hero sends, with the collider, to the object of an obstacle that he breaks or smashes.
inline constexpr std::string_view kTriggerBreak = "OnTriggerBreak";
inline constexpr std::string_view kTriggerSmash = "OnTriggerSmash";

// Stands on a collider's object and turns its messages into events, so that one component can listen to many colliders.
class CollisionEventBroadcaster : public Component {
    TYPE(CollisionEventBroadcaster, Component);

public:
    Event<const Ref<Collider>&> CollisionEnter;
    Event<const Ref<Collider>&> TriggerEnter;
    Event<const Ref<Collider>&> TriggerBreak;
    Event<const Ref<Collider>&> TriggerSmash;

private:
    void OnCollisionEnter(const Ref<Collider>& other) { CollisionEnter.Raise(other); }
    void OnTriggerEnter(const Ref<Collider>& other) { TriggerEnter.Raise(other); }
    void OnTriggerBreak(const Ref<Collider>& collider) { TriggerBreak.Raise(collider); }
    void OnTriggerSmash(const Ref<Collider>& collider) { TriggerSmash.Raise(collider); }
};

}  // namespace grumm
