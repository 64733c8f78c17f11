/*
 * Answers casts by scanning the ColliderSet. The public functions pack their arguments into a
 * Query for FindNearest or FindAll, which both run ForEachImpact: it drops colliders by bounds and
 * layer, and sweeps the shape against the rest. The sweeping is done relative to the query's
 * origin, and ToHit turns the results back into world positions.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/ColliderSet.h"

namespace engine::Physics {
namespace {

// Stands in for an endless cast, whose bounds would not be numbers.
constexpr float kFarthest = 1e7f;

// A cast is worked out relative to its origin, where floats are still fine.
struct Query {
    Vec3 origin;
    // Its centre is relative to the origin.
    Shape shape;
    Vec3 direction;
    float maxDistance;
    uint32_t layerMask;

    ColliderSet::Extent SweptExtent() const
    {
        const Vec3 start = origin + shape.center;
        const Vec3 end = start + direction * std::min(maxDistance, kFarthest);
        const Vec3 reach = shape.Reach();
        // A cast may run toward lower coordinates, so the ends are sorted on each axis: from z 5
        // to z 1 with a reach of 0.5, this spans 0.5 to 5.5.
        return {glm::min(start, end) - reach, glm::max(start, end) + reach};
    }

    RaycastHit ToHit(Collider& collider, const Impact& impact) const
    {
        return {collider, origin + impact.point, impact.normal, impact.distance};
    }
};

Query SphereQuery(Vec3 center, float radius, Vec3 direction, float maxDistance, uint32_t layerMask)
{
    return {center, Shape::Sphere(kZero, radius), Normalized(direction), maxDistance, layerMask};
}

Query CapsuleQuery(Vec3 end, Vec3 otherEnd, float radius, Vec3 direction, float maxDistance, uint32_t layerMask)
{
    // The first end becomes the origin: ends at z 5000 and 5002 make a capsule from 0 to 2.
    return {end, Shape::Capsule(kZero, otherEnd - end, radius), Normalized(direction), maxDistance, layerMask};
}

// Calls the action for each collider met, in the set's order and not by distance. The action must
// not add, remove or change colliders, as the entries being walked are valid only until then.
template <class Action>
void ForEachImpact(const Query& query, Action action)
{
    if (query.direction == kZero)
        return;
    const ColliderSet::Extent swept = query.SweptExtent();
    for (const ColliderSet::Entry& entry : ColliderSet::Current().Entries()) {
        // The cheap tests come before the sweep. A collider on layer 14 passes when bit 14 of the
        // mask is set.
        if (!entry.extent.Meets(swept) || !(query.layerMask >> entry.layer & 1))
            continue;
        const Shape target = entry.collider->ShapeFrom(query.origin);
        if (const std::optional<Impact> impact = Sweep(query.shape, query.direction, query.maxDistance, target))
            action(*entry.collider, *impact);
    }
}

std::optional<RaycastHit> FindNearest(const Query& query)
{
    std::optional<RaycastHit> nearest;
    ForEachImpact(query, [&](Collider& collider, const Impact& impact) {
        // Of two hits at the same distance, the first one found stays.
        if (!impact.startedInside && (!nearest || impact.distance < nearest->distance))
            nearest = query.ToHit(collider, impact);
    });
    return nearest;
}

void FindAll(const Query& query, std::vector<RaycastHit>& hits)
{
    hits.clear();
    ForEachImpact(query, [&](Collider& collider, const Impact& impact) {
        // Keeps the list sorted as it grows: a hit at 3 goes between 2 and 5, and a second one at
        // 5 goes after the first.
        const auto place = std::ranges::upper_bound(hits, impact.distance, {}, &RaycastHit::distance);
        hits.insert(place, query.ToHit(collider, impact));
    });
}

}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    // A sphere of radius 0 is a point, and its sweep follows the ray.
    return SphereCast(ray.origin, 0, ray.direction, maxDistance, layerMask);
}

std::optional<RaycastHit> SphereCast(Vec3 center, float radius, Vec3 direction, float maxDistance, uint32_t layerMask)
{
    return FindNearest(SphereQuery(center, radius, direction, maxDistance, layerMask));
}

std::optional<RaycastHit> CapsuleCast(Vec3 end, Vec3 otherEnd, float radius, Vec3 direction, float maxDistance,
                                      uint32_t layerMask)
{
    return FindNearest(CapsuleQuery(end, otherEnd, radius, direction, maxDistance, layerMask));
}

void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::vector<RaycastHit>& hits)
{
    SphereCastAll(ray.origin, 0, ray.direction, maxDistance, layerMask, hits);
}

void SphereCastAll(Vec3 center, float radius, Vec3 direction, float maxDistance, uint32_t layerMask,
                   std::vector<RaycastHit>& hits)
{
    FindAll(SphereQuery(center, radius, direction, maxDistance, layerMask), hits);
}

void CapsuleCastAll(Vec3 end, Vec3 otherEnd, float radius, Vec3 direction, float maxDistance, uint32_t layerMask,
                    std::vector<RaycastHit>& hits)
{
    FindAll(CapsuleQuery(end, otherEnd, radius, direction, maxDistance, layerMask), hits);
}

}  // namespace engine::Physics
