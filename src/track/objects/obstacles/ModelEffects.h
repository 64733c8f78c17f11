#pragma once

#include "track/objects/obstacles/BreakableObject.h"

// Components that stand beside a TrackObjectModel and add to what a hit on it does.
namespace grumm {

// Lights its fuse shortly before the hero arrives, and explodes when he breaks it.
class DynamiteExplosionEffect : public Component, public IValidatable {
    TYPE(DynamiteExplosionEffect, Component);

public:
    void RunValidation() override;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnAppliedToTrack(TrackObjectModel& model);
    void OnRemovedFromTrack(TrackObjectModel& model);
    void OnGrummCollision(TrackObjectCollision& sender, const Ref<Collider>& collider);
    void DrawGizmos() const;

    Ref<SceneObject> dynamiteMesh;
    Ref<Transform> explosionTransform;
    Ref<Transform> fuseTransform;
    std::string explosionParticles;
    std::string fuseParticles;
    float fuseTriggerTime = 0.5f;  // seconds before he arrives

    bool m_IsFuseTriggered = false;
};

// A breakable that splatters the screen.
class DirtMound : public Component {
    TYPE(DirtMound, Component);

    void OnCreated() override;
    void OnAppliedToTrack(TrackObjectModel& model);
    void OnRemovedFromTrack(TrackObjectModel& model);
    void OnBreakableCollision(BreakableObjectCollision& sender);

    std::string panelName;
};

}  // namespace grumm
