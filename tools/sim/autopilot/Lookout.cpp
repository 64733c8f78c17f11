/*
 * Turns a sphere cast ahead of the hero into a list of boxes, each with a kind and a drift. Every
 * look is matched by collider with the one just before it, so a collider that one look misses
 * starts afresh at the next. The list handed back is refilled by the following call.
 */
#include "sim/autopilot/Lookout.h"

#include "game/GameLayers.h"
#include "game/hero/ColliderTags.h"

namespace grumm::sim {
namespace {

constexpr float kViewRadius = 12;
// Obstacles move in physics steps, which frames do not keep time with: over less than this their drift would jitter.
constexpr float kDriftBaseline = 2.4f;
constexpr float kMaxDrift = 3;  // more than this is a pooled collider that was put elsewhere

Obstacle::Kind KindOf(const SceneObject& object)
{
    if (object.Layer() == LayerNumber(GameLayers::Track))
        return Obstacle::Kind::Ramp;
    if (object.Tag() == ColliderTags::kNoKill)
        return Obstacle::Kind::Bush;
    // The tag alone is not enough: on another layer the same object counts as a Wall.
    const bool carries =
        object.Layer() == LayerNumber(GameLayers::Obstacle) && ColliderTags::CanBeStoodOn(object.Tag());
    return carries ? Obstacle::Kind::Solid : Obstacle::Kind::Wall;
}

}  // namespace

const std::vector<Obstacle>& Lookout::Survey(Vec3 hero, float range)
{
    Physics::SphereCastAll(hero, kViewRadius, kForward, range, GameLayersFlags::Obstacles | GameLayersFlags::Track,
                           m_Hits);
    std::swap(m_Earlier, m_Sightings);
    m_Sightings.clear();
    m_Obstacles.clear();
    for (const RaycastHit& hit : m_Hits) {
        const Bounds box = hit.collider->WorldBounds();
        const Sighting& seen = m_Sightings.emplace_back(Follow(hit.collider, box.center, hero.z));
        m_Obstacles.push_back({KindOf(hit.collider->GetObject()), box.Min(), box.Max(), seen.drift});
    }
    return m_Obstacles;
}

Lookout::Sighting Lookout::Follow(const Ref<Collider>& collider, Vec3 center, float heroZ) const
{
    const auto earlier = std::ranges::find(m_Earlier, collider, &Sighting::collider);
    if (earlier == m_Earlier.end() || heroZ < earlier->heroZ)
        return {collider, center, heroZ, kZero};
    // The old sighting goes back whole, with its old centre and heroZ, so that distance adds up
    // over looks: at 1 m a look, the third is the first to measure a drift.
    if (heroZ - earlier->heroZ < kDriftBaseline)
        return *earlier;

    const Vec3 drift = (center - earlier->center) / (heroZ - earlier->heroZ);
    return {collider, center, heroZ, Magnitude(drift) < kMaxDrift ? drift : kZero};
}

}  // namespace grumm::sim
