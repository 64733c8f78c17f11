/*
 * Answers ray, overlap and containment queries for planes and boxes. Box tests compare least and
 * greatest corners, and a point is treated as a box of size 0, so points and boxes share one rule
 * about edges.
 */
#include "engine/math/Geometry.h"

namespace engine {

std::optional<float> Plane::Raycast(const Ray& ray) const
{
    const float approach = -Dot(normal, ray.direction);
    if (Approximately(approach, 0))
        return std::nullopt;
    // From behind the plane both terms change sign, so a ray can hit either side.
    const float along = SignedDistance(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

std::array<Vec3, 8> Bounds::Corners() const
{
    std::array<Vec3, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = center + extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    return corners;
}

void Bounds::Encapsulate(Vec3 point)
{
    Encapsulate(Bounds(point, kZero));
}

void Bounds::Encapsulate(const Bounds& other)
{
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const
{
    Bounds moved(MultiplyPoint(matrix, center), kZero);
    // Each matrix column is where one axis goes; adding their absolute reaches gives the farthest
    // corner without visiting all eight. Extents (1, 2, 3) turned 90 degrees about Z become (2, 1,
    // 3).
    for (int axis = 0; axis < 3; ++axis)
        moved.extents += glm::abs(Vec3(matrix[axis]) * extents[axis]);
    return moved;
}

bool Bounds::Contains(Vec3 point) const
{
    return Intersects(Bounds(point, kZero));
}

bool Bounds::Intersects(const Bounds& other) const
{
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
}

std::optional<float> Bounds::Raycast(const Ray& ray) const
{
    const Vec3 toMin = Min() - ray.origin;
    const Vec3 toMax = Max() - ray.origin;
    float enter = 0;
    float leave = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        // Narrows the stretch of ray that lies between each pair of faces. A ray parallel to a
        // pair has no crossing, so it must start between them.
        if (const float speed = ray.direction[axis]; speed != 0) {
            enter = std::max(enter, (speed > 0 ? toMin : toMax)[axis] / speed);
            leave = std::min(leave, (speed > 0 ? toMax : toMin)[axis] / speed);
        } else if (toMin[axis] > 0 || toMax[axis] < 0) {
            return std::nullopt;
        }
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace engine
