#pragma once

#include "base/Validation.h"
#include "engine/physics/Collider.h"

namespace engine {
class AnimationPlayer;
class ParticleSystem;
}  // namespace engine

namespace grumm {

// A component on a trigger volume of a piece. The hero tells it when he enters, if it lies on the triggers' layer.
class TrackTriggerBase : public Component, public IValidatable {
    TYPE(TrackTriggerBase, Component);

public:
    void RunValidation() override;

protected:
    void ExpectTriggerLayer(const std::string& message) const;
};

// Only marks its object.
class TrackTriggerBroadcaster : public Component {
    TYPE(TrackTriggerBroadcaster, Component);
};

// Bends the track ahead up or down.
class TrackBendTrigger : public TrackTriggerBase {
    TYPE(TrackBendTrigger, TrackTriggerBase);

    void OnTriggerEnter(const Ref<Collider>& other);

    float bend = 0;
};

// Plays another object's default clip when it is touched.
class TrackAnimationTrigger : public Component {
    TYPE(TrackAnimationTrigger, Component);

    void OnCreated() override;
    void OnActivated() override;
    void OnTriggerEnter(const Ref<Collider>& other);
    void OnCollisionEnter(const Ref<Collider>& other) { OnTriggerEnter(other); }
    void DrawGizmos() const;

    Ref<AnimationPlayer> m_TrackAnimationObject;
    Ref<Transform> m_AnimationModfierObject;  // optional: mirrored at random whenever the trigger appears
};

// Plays its particles once each time that the cart passes through.
class TrackFallParticles : public Component {
    TYPE(TrackFallParticles, Component);

    void OnActivated() override { lTriggerSwitch = true; }
    void OnTriggerEnter(const Ref<Collider>& other);
    void OnTriggerExit(const Ref<Collider>& other);

    std::vector<Ref<ParticleSystem>> trackParticles;
    bool lTriggerSwitch = true;
};

}  // namespace grumm
