#pragma once

#include "Prelude.h"
#include "presentation/audio/AudioPoolClip.h"
#include "track/pieces/splines/IBakedSpline.h"

namespace engine {
class AnimationPlayer;
class AudioSource;
class Body;
class BoxCollider;
class Collider;
}  // namespace engine

namespace kits {
class KitSpline;
}  // namespace kits

namespace grumm {

class TrackObjectModel;

// Moves an obstacle along its own z, bent by two offset curves, until it has travelled its limit; then it calls back.
// The model follows every frame, the collision body every physics step.
class BossWalkerController : public Component {
    TYPE(BossWalkerController, Component);

public:
    FLAGS(UpdateFlags, Model = 0, CollisionMove = 1, CollisionTeleport = 2);
    using Finished = std::function<void(BossWalkerController&)>;

    virtual void Initialise(float pMaxDistance, Finished pOnMaxDistanceReached);
    void UpdateDistance(float timeDelta);
    void UpdatePositions(UpdateFlags flags);
    virtual void Finish();
    // The baked form of a spline, as the piece that holds it caches it; none for a spline outside any piece.
    static BakedSplinePtr GetCachedSpline(KitSpline& spline);

    const float maxOffsetX = 1.5f;
    const float maxOffsetY = 15.0f;
    Ref<Transform> model;
    Ref<Body> collision;
    float speed = 0;  // metres a second along z; the sign chooses the facing
    float maxDistance = 0;
    Vec2 offsetPos{0};
    Vec3 offsetRot{0};
    Curve xOffsetCurve;
    Curve yOffsetCurve;
    bool useOffsetCurveRot = true;
    float totalDistanceTravelled = 0;
    Finished OnMaxDistanceReached;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnPhysicsStep() override { UpdatePositions(UpdateFlags::CollisionMove); }
    virtual void UpdateWalker();

private:
    // For authoring: the path it will take, ten segments a metre.
    void DrawPath() const;

    bool m_HasReachedLimit = false;
};

// A walker that runs on its feet and may curl up and roll at a distance that its mode chooses.
class GatorSplineWalker : public BossWalkerController {
    TYPE(GatorSplineWalker, BossWalkerController);

public:
    ENUM(eWalker, Random, Walk, Roll);
    ENUM(EAnimStates, Running, Rolling);

    eWalker Mode() const { return m_Mode; }
    void SetMode(eWalker mode);
    void Initialise(float pMaxDistance, Finished pOnMaxDistanceReached) override;
    void Finish() override;
    EAnimStates AnimState() const { return animState; }

private:
    void UpdateWalker() override;
    void StartRolling();

    Ref<AudioSource> m_AudioSource;
    AudioPoolClip m_Audio_Run;
    AudioPoolClip m_Audio_Roll;
    Ref<BoxCollider> m_BoxCollider;
    float m_MinRollDistance = 5.5f;
    eWalker m_Mode = eWalker::Random;
    EAnimStates animState = EAnimStates::Running;
    float distanceChange = 0;  // the travel at which it rolls
    Ref<AnimationPlayer> gatorAnimation;
    float m_Volume = 1;
};

// Finishes its walker when the hero breaks one of the colliders, with a puff of particles.
class BossWalkerCollisionHandler : public Component {
    TYPE(BossWalkerCollisionHandler, Component);

public:
    std::string collisionParticles;
    Ref<Transform> collisionParticlePlaceholder;
    std::vector<Ref<Collider>> explodeColliders;
    Ref<BossWalkerController> walkerController;

private:
    void OnCreated() override;
    void OnBreak(const Ref<Collider>& collider);
    void DrawPlaceholder() const;
};

// Stands where a placeholder lies on an endless piece: Morwen shows herself there.
class MorwenTrackPlaceholder : public Component {
    TYPE(MorwenTrackPlaceholder, Component);

private:
    void OnCreated() override;
    void OnApplied(TrackObjectModel& model);
};

}  // namespace grumm
