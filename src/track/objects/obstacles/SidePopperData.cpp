/*
 * Turns the hero's distance into the pose of the lead carriage. The distance becomes a length
 * travelled, either in a straight proportion or through the easing curves, then a displacement
 * along the direction, then a pose in the spline's frame, with shake added last.
 */
#include "track/objects/obstacles/SidePopperData.h"

#include "engine/math/Random.h"

#include "track/builder/layers/TrackLayer.h"

namespace grumm {

DESCRIBE(SidePopperData)
{
    FIELD(direction);
    FIELD(startDistance);
    FIELD(overrunDistance);
    FIELD(intersectionOffset);
    FIELD(speedFactor);
    FIELD(carriages);
    FIELD(animEasingIn);
    FIELD(animEasingOut);
    FIELD(shakeIn);
    FIELD(shakeOut);
    FIELD(shakePositionAmplituteMax);
    FIELD(shakeRotationAmplituteMax);
}

void SidePopperData::AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float) const
{
    for (const ModelCollisionPaths& carriage : carriages) {
        builder.Add(carriage.model);
        builder.Add(carriage.collision);
    }
}

void SidePopperData::MirrorAboutSpline()
{
    Super::MirrorAboutSpline();
    // The direction sets both the path and the heading, so the row now comes from the other side
    // and faces the other way.
    direction.x = -direction.x;
}

void SidePopperData::RunValidation()
{
    // The heading comes from LookRotation, which needs a direction to look in.
    if (Magnitude(direction) < 0.01f)
        throw ValidationException("SidePopperData.Direction is not set! It must be non zero", GetObject());
}

float SidePopperData::GetAnimParam(float distance) const
{
    // With start 20, overrun 10 and factor 1, distances of -20, 0 and 10 give 0, 2/3 and 1. The
    // result is not clamped outside that range.
    return TotalDistance() == 0 ? 0 : 1 - (overrunDistance - speedFactor * distance) / TotalDistance();
}

SplinePose SidePopperData::GetSidePopperSplineOffset(float distanceToGrumm) const
{
    const float pastCrossing = intersectionOffset + distanceToGrumm;
    const bool isComing = pastCrossing < 0;
    // Each side of the crossing has its own 0 to 1: with 20 and 10, -5 gives 0.75 and 5 gives 0.5.
    const float time = isComing ? pastCrossing / startDistance + 1 : pastCrossing / overrunDistance;

    float travelled = GetAnimParam(pastCrossing) * TotalDistance();
    // The eased halves join without a jump if the first curve ends at 1 and the second begins at
    // 0, as both then give startDistance.
    if (isComing && !animEasingIn.IsEmpty())
        travelled = startDistance * animEasingIn.Evaluate(time);
    else if (!isComing && !animEasingOut.IsEmpty())
        travelled = startDistance + overrunDistance * animEasingOut.Evaluate(time);

    const float shake = (isComing ? shakeIn : shakeOut).Evaluate(time);
    // Shake is drawn anew on each call, so the time scale is what holds the row still in a paused
    // game.
    return Shaken(GetSidePopperSplineOffset(direction * (travelled - startDistance)),
                  TrackLayer::IsAuthoring() ? shake : shake * Clamp01(Time::Scale()));
}

SplinePose SidePopperData::GetSidePopperSplineOffset(Vec3 offset) const
{
    const SplinePose heading{kZero, LookRotation(direction)};
    if (usePipeBend)
        return GetPipeOffset(offset.x + splineOffsetPos.x) * heading *
               SplinePose{{0, offset.y + splineOffsetPos.y, 0}, FromEuler(splineOffsetRot)};
    return {offset + Vec3(splineOffsetPos, 0), heading.rotation * FromEuler(splineOffsetRot)};
}

SplinePose SidePopperData::Shaken(SplinePose pose, float strength) const
{
    if (strength > 0) {
        pose.position += Random::InsideUnitSphere() * strength * shakePositionAmplituteMax;
        // Multiplying from the left turns the pose about the spline frame's axes, not the
        // carriage's own.
        pose.rotation = FromEuler(Random::InsideUnitSphere() * strength * shakeRotationAmplituteMax) * pose.rotation;
    }
    return pose;
}

}  // namespace grumm
