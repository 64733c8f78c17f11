#pragma once

#include "base/Validation.h"
#include "engine/physics/Collider.h"

namespace grumm {

class CollisionEventBroadcaster;
class TrackObjectModel;

// The root of a track object's collision template. It gathers the hero's hits on its colliders into two events.
class TrackObjectCollision : public Component, public IValidatable {
    TYPE(TrackObjectCollision, Component);

public:
    // Takes the sender, and the collider that was hit.
    using CollisionEvent = Event<TrackObjectCollision&, const Ref<Collider>&>;

    static constexpr std::string_view kGrindGroupPrefix = "Grind:";

    // Empty when the collider is in none.
    static std::string_view FindGrindGroup(const Collider& collider);
    // Names every collider for the group, so that a rail over several objects reads as one. No group restores the
    // names.
    void SetGrindGroup(std::string_view name);
    void ResetColliderNames();

    // There may be no model.
    void AppliedToTrack(const Ref<TrackObjectModel>& model);
    void RemovedFromTrack();

    virtual void OnTriggerBreak(const Ref<Collider>& collider) { OnTriggerBreakEvent.Raise(*this, collider); }
    void OnTriggerSmash(const Ref<Collider>& collider) { OnTriggerSmashEvent.Raise(*this, collider); }

    void RunValidation() override;

    CollisionEvent OnTriggerBreakEvent;
    CollisionEvent OnTriggerSmashEvent;
    Event<TrackObjectCollision&> OnAppliedToTrack;
    Event<TrackObjectCollision&> OnRemovedFromTrack;
    Ref<TrackObjectModel> trackObjectModel;

    bool preserveColliderNames = false;
    std::vector<Ref<CollisionEventBroadcaster>> grummCollisions;

protected:
    void OnCreated() override;

private:
    struct NamedCollider {
        Ref<Collider> collider;
        std::string defaultName;
    };

    void RelayBreak(const Ref<Collider>& collider) { OnTriggerBreakEvent.Raise(*this, collider); }
    void CheckColliders(bool (*isWrong)(const Collider&), std::string_view message) const;

    std::vector<NamedCollider> m_Renamed;  // empty until a group is first set
};

}  // namespace grumm
