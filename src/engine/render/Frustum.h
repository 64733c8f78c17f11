#pragma once

#include "engine/render/Atmosphere.h"

namespace engine {

// What a camera can see, the bend of the world allowed for.
class Frustum {
public:
    // `viewProjection` takes points relative to `eye`.
    Frustum(const Mat4& viewProjection, Vec3 eye, const Bend& bend);

    // May say yes for a box just outside a corner.
    bool Sees(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> m_Planes;
    Vec3 m_Eye;
    Bend m_Bend;
};

}  // namespace engine
