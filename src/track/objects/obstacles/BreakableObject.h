#pragma once

#include "track/objects/TrackObjectTrackView.h"

namespace engine {
class AudioClip;
}

namespace grumm {

// An obstacle that falls to pieces when it is hit.
class BreakableObjectData : public TrackObjectData {
    TYPE(BreakableObjectData, TrackObjectData);

public:
    void RunValidation() override;
};

class BreakableObjectCollision : public TrackObjectCollision {
    TYPE(BreakableObjectCollision, TrackObjectCollision);

public:
    void OnTriggerBreak(const Ref<Collider>& collider) override;
    void RunValidation() override;

    // For every report from any of its colliders, so perhaps several times for one hit.
    Event<BreakableObjectCollision&> OnBreakableCollision;

private:
    void OnCreated() override;
    void OnTriggerEnter(const Ref<Collider>&) { OnBreakableCollision.Raise(*this); }
    void OnCollisionEnter(const Ref<Collider>& other) { OnTriggerEnter(other); }
};

class BreakableObjectModel : public TrackObjectModel {
    TYPE(BreakableObjectModel, TrackObjectModel);

public:
    Ref<BreakableObjectCollision> GetBreakableObjectCollision() const
    {
        return trackObjectCollision.As<BreakableObjectCollision>();
    }
    void ShowBroken(bool isBroken) const;
    void PlayBreakEffects() const;
    void RunValidation() override;

    Ref<SceneObject> original;
    Ref<SceneObject> broken;  // optional, as is the sound
    Ref<AudioClip> sfx;
    std::string particlesName;
    Ref<Transform> particlePlaceholder;

private:
    void OnCreated() override;
    void DrawGizmos() const;
};

// It breaks once for each placement, and stays broken when its models are streamed out and in.
class BreakableObjectTrackView : public TrackObjectTrackView {
    TYPE(BreakableObjectTrackView, TrackObjectTrackView);

public:
    ENUM(eState, Original, Broken);

    eState State() const { return m_State; }

private:
    void OnPlaced() override { m_State = eState::Original; }
    void TakeModel() override;
    void ReturnModel() override;
    void OnBreakableCollision(BreakableObjectCollision& sender);
    void UpdateActive() const;

    eState m_State = eState::Original;
};

}  // namespace grumm
