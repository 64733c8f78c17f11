#pragma once

#include "base/Validation.h"

namespace grumm {

class TrackObjectCollision;

// The root of a track object's model template. The instance is pooled: other components on it learn from the two events
// when it is put to use and when it goes back.
class TrackObjectModel : public Component, public IValidatable {
    TYPE(TrackObjectModel, Component);

public:
    // There may be no collision.
    void AppliedToTrack(const Ref<TrackObjectCollision>& collision);
    void RemovedFromTrack();
    bool IsApplied() const { return m_IsApplied; }

    void RunValidation() override;

    Event<TrackObjectModel&> OnAppliedToTrack;
    Event<TrackObjectModel&> OnRemovedFromTrack;
    Ref<TrackObjectCollision> trackObjectCollision;

private:
    bool m_IsApplied = false;
};

// An obstacle that wants to hear of the cart running into it.
class ObstacleBase : public Component {
    TYPE(ObstacleBase, Component);

public:
    virtual void OnCollidedWithKart() {}
};

}  // namespace grumm
