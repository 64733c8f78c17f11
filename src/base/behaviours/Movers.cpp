/*
 * Per-frame and per-activation motion for scenery, written straight to the object's own transform.
 * The cyclic movers remember a starting pose in their first frame and rebuild the pose from it in
 * later frames, so nothing accumulates. The turning components instead multiply a small rotation
 * onto the present one. The followers work out their pose anew from another transform each frame,
 * and do nothing while none is set.
 */
#include "base/behaviours/Movers.h"

#include "engine/math/Random.h"

namespace grumm {

namespace {

// Moves the timer on, and gives where the repeating curve now puts a value that it takes from `from` (at 0) to `to`
// (at 1). A frame that is longer than the period reads the curve past its end.
float CycleValue(float& timer, float period, const Curve& curve, float from, float to)
{
    // The remainder is kept at the wrap, so the cycle does not drift. With a period of 2, a timer
    // of 1.9 and a frame of 0.2, it becomes 0.1 and the curve is read at 0.05.
    timer += Time::Delta();
    if (timer >= period)
        timer -= period;
    return LerpUnclamped(from, to, curve.Evaluate(timer / period));
}

void TurnBy(Transform& transform, Vec3 eulerAngles)
{
    // Multiplying on the right turns about the object's own axes. Normalizing stops rounding
    // errors from building up over many frames.
    transform.SetLocalRotation(Normalized(transform.LocalRotation() * FromEuler(eulerAngles)));
}

}  // namespace

DESCRIBE(GenericMover)
{
    FIELD(_axis);
    FIELD(_lowerDistance);
    FIELD(_upperDistance);
    FIELD(_movementTime);
    FIELD(_movementCurve);
}

void GenericMover::OnFirstFrame()
{
    m_Root = GetTransform().LocalPosition();
}

void GenericMover::OnFrame()
{
    const float distance = CycleValue(m_Timer, _movementTime, _movementCurve, _lowerDistance, _upperDistance);
    GetTransform().SetLocalPosition(m_Root + _axis * distance);
}

DESCRIBE(GenericRotator)
{
    FIELD(_axis);
    FIELD(_minAngle);
    FIELD(_maxAngle);
    FIELD(_rotationTime);
    FIELD(_rotationCurve);
}

void GenericRotator::OnFirstFrame()
{
    m_Root = GetTransform().LocalEulerAngles();
}

void GenericRotator::OnFrame()
{
    GetTransform().SetLocalEulerAngles(
        m_Root + _axis * CycleValue(m_Timer, _rotationTime, _rotationCurve, _minAngle, _maxAngle));
}

DESCRIBE(Rotate)
{
    FIELD(rotateSpeed);
    FIELD(randomEnableOffset);
}

void Rotate::OnActivated()
{
    // A single draw scales all three angles, so their proportions stay: {0, 90, 0} with a draw of
    // 0.5 turns by 45 degrees about y.
    if (randomEnableOffset != kZero)
        TurnBy(GetTransform(), randomEnableOffset * Random::Value());
}

void Rotate::OnFrame()
{
    TurnBy(GetTransform(), rotateSpeed * Time::Delta());
}

DESCRIBE(RandomInitialRotation)
{
    FIELD(x);
    FIELD(y);
    FIELD(z);
}

void RandomInitialRotation::OnActivated()
{
    const auto angle = [](bool isChosen) { return isChosen ? Random::Range(0.0f, 360.0f) : 0; };
    TurnBy(GetTransform(), Vec3{angle(x), angle(y), angle(z)});
}

DESCRIBE(FollowSceneObject)
{
    FIELD(followSceneObject);
    FIELD(distance);
    FIELD(height);
    METHOD(SetInitialPositionAndOrientation);
}

void FollowSceneObject::SetInitialPositionAndOrientation()
{
    if (!followSceneObject)
        return;
    GetTransform().SetLocalRotation(followSceneObject->LocalRotation());
    GetTransform().SetLocalPosition(followSceneObject->LocalPosition() + followSceneObject->Forward() * distance +
                                    kUp * height);
}

void FollowSceneObject::OnFrame()
{
    if (!followSceneObject)
        return;
    Transform& own = GetTransform();
    const Vec3 anchor = followSceneObject->LocalPosition() + kUp * height;
    // Only the direction from the anchor is kept; the distance is set afresh. With the anchor at
    // (0, 1, 0), the object at (0, 1, -8) and a distance of 5, it lands at (0, 1, -5) and looks
    // along +z.
    const Vec3 away = Normalized(own.LocalPosition() - anchor);
    own.SetLocalPosition(anchor + away * distance);
    own.SetLocalRotation(LookRotation(-away));
}

DESCRIBE(CopyTransform)
{
    FIELD(m_SourceTransform);
}

void CopyTransform::OnFrame()
{
    if (m_SourceTransform)
        GetTransform().SetPositionAndRotation(m_SourceTransform->Position(), m_SourceTransform->Rotation());
}

}  // namespace grumm
