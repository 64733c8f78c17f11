#pragma once

#include "Prelude.h"
#include "engine/physics/Physics.h"

namespace grumm::sim {

// Something on the track, as a player would size it up.
struct Obstacle {
    enum class Kind {
        Wall,   // to be avoided
        Solid,  // the same, but its top can be ridden
        Ramp,   // rises along the track to its top
        Bush,   // harmless, unless it is swerved into
    };

    Kind kind;
    Vec3 min;
    Vec3 max;
    Vec3 drift;  // how far it moves for each metre that the hero does
};

// Watches the track ahead of the hero.
class Lookout {
public:
    // What moves is told by comparing with earlier looks, so look often.
    const std::vector<Obstacle>& Survey(Vec3 hero, float range);

private:
    struct Sighting {
        Ref<Collider> collider;
        Vec3 center;
        float heroZ;
        Vec3 drift;
    };

    Sighting Follow(const Ref<Collider>& collider, Vec3 center, float heroZ) const;

    std::vector<RaycastHit> m_Hits;
    std::vector<Sighting> m_Earlier;
    std::vector<Sighting> m_Sightings;
    std::vector<Obstacle> m_Obstacles;
};

}  // namespace grumm::sim
