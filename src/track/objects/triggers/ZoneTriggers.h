#pragma once

#include "game/pickups/ePickups.h"
#include "presentation/effects/EffectsState.h"
#include "track/effects/TrackTriggers.h"

// Triggers that change the look, the music or the rules as the hero passes from one zone to the next.
namespace grumm {

// Blends to the effects state that its piece was queued with. The blend ends at the centre of its box.
class TriggerRenderTransition : public TrackTriggerBase {
    TYPE(TriggerRenderTransition, TrackTriggerBase);

public:
    // That of the piece which holds the component. Empty, with an error, when the piece was queued without one.
    static std::string GetTransitionName(const Component& trackObject);

    float CalculateMaxTransitionDistance() const;
    void RunValidation() override;

private:
    void OnCreated() override;
    void OnTriggerEnter(const Ref<Collider>& other);
    void DrawGizmos() const;

    TransitionData transitionData;
    bool changeMusic = true;
};

class TriggerMusicTransition : public Component {
    TYPE(TriggerMusicTransition, Component);

    void OnTriggerEnter(const Ref<Collider>& other);
};

class TrackTintTransitionTrigger : public Component {
    TYPE(TrackTintTransitionTrigger, Component);

    void OnTriggerEnter(const Ref<Collider>& other);

    float m_TransitionDistance = 10;
};

// Centres the camera on the hero's lane.
class TriggerCenterCamera : public Component {
    TYPE(TriggerCenterCamera, Component);

    void OnTriggerEnter(const Ref<Collider>& other);
};

class TriggerEndPickup : public TrackTriggerBase {
    TYPE(TriggerEndPickup, TrackTriggerBase);

public:
    void RunValidation() override { ExpectTriggerLayer("Expected layer to be Trigger layer"); }

private:
    void OnTriggerEnter(const Ref<Collider>& other);

    ePickups pickup = ePickups::BoostScore;
};

}  // namespace grumm
