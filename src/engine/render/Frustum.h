#pragma once

#include "engine/render/Atmosphere.h"

#include <optional>

namespace engine {

// What a camera can see, the bend of the world allowed for.
class Frustum {
public:
    // `viewProjection` takes points relative to `eye`.
    Frustum(const Mat4& viewProjection, Vec3 eye, const Bend& bend);

    // May say yes for a box just outside a corner.
    bool Sees(const Bounds& bounds) const;
    // As Sees, but also no for a large box that lies across the lines of two planes, each seeing a part of it, without
    // reaching the frustum itself (as what lies behind and below a camera that looks down).
    bool SeesClosely(const Bounds& bounds) const;

private:
    const Bounds& Around() const;

    std::array<Vec4, 6> m_Planes;
    Mat4 m_ViewProjection;
    mutable std::optional<Bounds> m_Around;  // the frustum's corners, relative to the eye, once asked for
    Vec3 m_Eye;
    Bend m_Bend;
};

}  // namespace engine
