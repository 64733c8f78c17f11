#pragma once

#include "Prelude.h"

// Components that move scenery without code. Times are scaled seconds.
namespace grumm {

// Moves its object along an axis from where it started, by a curve that repeats.
class GenericMover : public Component {
    TYPE(GenericMover, Component);

public:
    Vec3 _axis = kZero;
    float _lowerDistance = 0;  // where the curve is 0
    float _upperDistance = 0;  // where it is 1
    float _movementTime = 0;
    Curve _movementCurve;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Vec3 m_Root = kZero;
    float m_Timer = 0;
};

// The same for its Euler angles.
class GenericRotator : public Component {
    TYPE(GenericRotator, Component);

public:
    Vec3 _axis = kZero;
    float _minAngle = 0;
    float _maxAngle = 0;
    float _rotationTime = 0;
    Curve _rotationCurve;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Vec3 m_Root = kZero;
    float m_Timer = 0;
};

// Turns its object about its own axes at a steady rate.
class Rotate : public Component {
    TYPE(Rotate, Component);

public:
    Vec3 rotateSpeed = kZero;         // degrees a second
    Vec3 randomEnableOffset = kZero;  // each activation turns it by a random share of this

private:
    void OnActivated() override;
    void OnFrame() override;
};

// Each activation turns its object by a random angle about the chosen axes.
class RandomInitialRotation : public Component {
    TYPE(RandomInitialRotation, Component);

public:
    bool x = false;
    bool y = false;
    bool z = false;

private:
    void OnActivated() override;
};

// Trails a sibling as if on a rod, raised by a height, and faces it.
class FollowSceneObject : public Component {
    TYPE(FollowSceneObject, Component);

public:
    // Puts it ahead of the target, turned like it.
    void SetInitialPositionAndOrientation();

    Ref<Transform> followSceneObject;
    float distance = 0;
    float height = 1;

private:
    void OnFrame() override;
};

// Takes another object's position and rotation in the world, each frame.
class CopyTransform : public Component {
    TYPE(CopyTransform, Component);

public:
    Ref<Transform> m_SourceTransform;

private:
    void OnFrame() override;
};

}  // namespace grumm
