#pragma once

#include "engine/math/Math.h"

#include <span>
#include <vector>

namespace engine {

class Collider;

// The active colliders with their bounds, packed for scanning. A track holds a few hundred that come and go all the
// time, which one pass over an array serves better than a tree would.
class ColliderSet {
public:
    struct Extent {
        Vec3 min;
        Vec3 max;

        bool Meets(const Extent& other) const
        {
            // Along the track first: that is where nearly all of them part.
            return min.z <= other.max.z && max.z >= other.min.z && min.x <= other.max.x && max.x >= other.min.x &&
                   min.y <= other.max.y && max.y >= other.min.y;
        }
    };

    struct Entry {
        Collider* collider;
        uint64_t serial;  // new with each activation
        Extent extent;
        int layer;
        bool isStale;
    };

    static ColliderSet& Current();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkChanged(const Collider& collider);

    // Up to date with every change so far, and valid until the next.
    std::span<const Entry> Entries();
    // Whether the collider has been active ever since it got that serial.
    bool Holds(const Collider& collider, uint64_t serial) const;

private:
    std::vector<Entry> m_Entries;
    uint64_t m_LastSerial = 0;
    bool m_HasStale = false;
};

}  // namespace engine
