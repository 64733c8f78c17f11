/*
 * Holds the authored settings of a track object and works out from them its templates, its offset
 * from the spline and whether pick-ups show or hide it. The visibility rules go through Run:
 * handlers are attached for the pick-ups that the rules name, and EvaluateBehaviours gives the
 * state at the moment it is asked.
 */
#include "track/objects/TrackObjectData.h"

#include "base/math/GeometryExtensions.h"
#include "bundles/pools/Requirements.h"
#include "track/objects/Run.h"
#include "track/objects/TrackSystemHelper.h"
#include "track/pieces/TrackBase.h"

namespace grumm {

DESCRIBE(ModelCollisionPaths)
{
    FIELD(model);
    FIELD(collision);
}

DESCRIBE(TrackObjectData::PickupBehaviour)
{
    FIELD(pickup);
    FIELD(minUpgrade);
    FIELD(maxUpgrade);
    FIELD(behaviour);
    FIELD(limitToSameTrack);
}

DESCRIBE(TrackObjectData)
{
    FIELD(activeConfigs);
    FIELD(activeQualityFlags);
    FIELD(contiguousGroup);
    FIELD(chance);
    FIELD(indestructable);
    NAMED_FIELD(modelTemplatePath, "themed");
    NAMED_FIELD(collisionTemplatePath, "themed");
    FIELD(splineName);
    FIELD(layerSplineDist);
    FIELD(poolingRangeMin);
    FIELD(poolingRangeMax);
    FIELD(splineOffsetPos);
    FIELD(splineOffsetRot);
    FIELD(usePipeBend);
    FIELD(contiguousChild);
    FIELD(pickupBehaviour);
}

void TrackObjectData::OnLoaded()
{
    // Data that loads with no quality flag at all gets bits 0 to 30, so zero does not survive
    // loading.
    if (activeQualityFlags == DecorationLevelFlags{})
        activeQualityFlags = DecorationLevelFlags{0x7FFFFFFF};
}

void TrackObjectData::AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float) const
{
    builder.Add(modelTemplatePath);
    builder.Add(collisionTemplatePath);
}

void TrackObjectData::MirrorAboutSpline()
{
    TrackSystemHelper::TryMirrorAssetPath(modelTemplatePath);
    TrackSystemHelper::TryMirrorAssetPath(collisionTemplatePath);
    // Only the sideways part changes sign: (1.5, 2) becomes (-1.5, 2).
    splineOffsetPos.x = -splineOffsetPos.x;
    splineOffsetRot = ToEuler(QuaternionExtenstions::MirrorYZPlane(FromEuler(splineOffsetRot)));
}

SplinePose TrackObjectData::SplineOffset(Vec2 extra) const
{
    const Vec2 offset = splineOffsetPos + extra;
    // On a pipe the sideways part is left to GetPipeOffset, which ignores it, so an offset of (2,
    // 1) only raises the object by 1.
    if (usePipeBend)
        return GetPipeOffset(offset.x) * SplinePose{{0, offset.y, 0}, FromEuler(splineOffsetRot)};
    return {Vec3(offset, 0), FromEuler(splineOffsetRot)};
}

bool TrackObjectData::EvaluateBehaviours(const Ref<TrackBase>& piece) const
{
    for (const PickupBehaviour& rule : pickupBehaviour) {
        const std::optional<ePickups> kind = ConvertToPickup(rule.pickup);
        // A rule that is skipped here, or whose levels do not fit, leaves the decision to the next
        // one.
        if (!kind || (rule.limitToSameTrack && !Run::IsHeroOn(piece)))
            continue;
        // Both ends count: 1 to 3 includes level 3 but not 4. A Show rule gives true while its
        // pick-up is active, a Hide rule while it is not.
        if (const int level = Run::UpgradeLevel(*kind); rule.minUpgrade <= level && level <= rule.maxUpgrade)
            return Run::IsPickupActive(*kind) == (rule.behaviour == eTrackObjectBehaviour::Show);
    }
    // No rule applied, so the first one sets the default as though its pick-up were inactive: Hide
    // leaves the object shown, Show leaves it hidden. Without rules it is shown.
    return pickupBehaviour.empty() || pickupBehaviour.front().behaviour == eTrackObjectBehaviour::Hide;
}

void TrackObjectData::AddPickupDelegateForBehaviours(const PickupHandler& handler) const
{
    // Levels are not looked at here, because EvaluateBehaviours checks them on each call. Two
    // rules for one pick-up attach the handler twice; removal walks the same list, so the rules
    // must not change in between.
    for (const PickupBehaviour& rule : pickupBehaviour) {
        if (const std::optional<ePickups> kind = ConvertToPickup(rule.pickup))
            Run::WatchPickup(*kind, handler);
    }
}

void TrackObjectData::RemovePickupDelegateForBehaviours(const PickupHandler& handler) const
{
    for (const PickupBehaviour& rule : pickupBehaviour) {
        if (const std::optional<ePickups> kind = ConvertToPickup(rule.pickup))
            Run::UnwatchPickup(*kind, handler);
    }
}

}  // namespace grumm
