#include "engine/physics/Shape.h"

#include "engine/math/Rotation.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine {
namespace {

constexpr float kTouchingGap = 1e-4f;
constexpr float kGrazingSlope = 1e-5f;
constexpr int kMaxAdvances = 32;

// The shortest way from one shape's surface to another's.
struct Gap {
    float width;
    Vec3 point;   // on the second shape
    Vec3 normal;  // out of the second shape
};

btVector3 ToBullet(Vec3 v)
{
    return {v.x, v.y, v.z};
}

Vec3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

btTransform PoseOf(const Shape& shape)
{
    const Quat& q = shape.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(shape.center));
}

// A shape without its radius, and without the margin that the library would add.
struct Core : btBoxShape {
    explicit Core(const Shape& shape) : btBoxShape(btVector3(1, 1, 1))
    {
        btBoxShape::setMargin(0);
        setImplicitShapeDimensions(ToBullet(shape.extents));
    }
};

// Nothing when the shapes overlap.
std::optional<Gap> MeasureGap(const Shape& a, const Shape& b)
{
    const Core coreA(a);
    const Core coreB(b);
    btGjkPairDetector::ClosestPointInput poses;
    poses.m_transformA = PoseOf(a);
    poses.m_transformB = PoseOf(b);

    btVoronoiSimplexSolver simplex;
    btPointCollector closest;
    btGjkPairDetector(&coreA, &coreB, &simplex, nullptr).getClosestPoints(poses, closest, nullptr);
    if (!closest.m_hasResult || closest.m_distance <= 0)
        return std::nullopt;

    const Vec3 normal = FromBullet(closest.m_normalOnBInWorld);
    return Gap{closest.m_distance - a.radius - b.radius, FromBullet(closest.m_pointInWorld) + normal * b.radius, normal};
}

Impact StartInside(const Shape& mover, Vec3 direction)
{
    return {0, mover.center, -direction, true};
}

Vec3 FaceNormal(Vec3 point, Vec3 extents, Vec3 direction)
{
    Vec3 normal = kZero;
    float nearest = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float side = -Sign(direction[axis]);
        const float offFace = std::abs(point[axis] - side * extents[axis]);
        if (direction[axis] != 0 && offFace < nearest) {
            nearest = offFace;
            normal = kZero;
            normal[axis] = side;
        }
    }
    return normal;
}

std::optional<Impact> SweepPointAtBox(const Shape& point, Vec3 direction, float maxDistance, const Shape& box)
{
    const Quat toLocal = Inverse(box.rotation);
    const Ray ray(toLocal * (point.center - box.center), toLocal * direction);
    const Bounds local(kZero, box.extents * 2.0f);
    if (local.Contains(ray.origin))
        return StartInside(point, direction);

    const std::optional<float> distance = local.Raycast(ray);
    if (!distance || *distance > maxDistance)
        return std::nullopt;
    const Vec3 normal = box.rotation * FaceNormal(ray.PointAt(*distance), box.extents, ray.direction);
    return Impact{*distance, point.center + direction * *distance, normal};
}

// The target lies wholly behind the plane across the gap, so the mover can always advance as far as that plane.
std::optional<Impact> Advance(Shape mover, Vec3 direction, float maxDistance, const Shape& target, Gap gap)
{
    const Vec3 start = mover.center;
    float distance = 0;
    for (int i = 0; i < kMaxAdvances; ++i) {
        const float closing = -Dot(gap.normal, direction);
        if (closing < kGrazingSlope)
            return std::nullopt;
        distance += gap.width / closing;
        if (distance > maxDistance)
            return std::nullopt;

        mover.center = start + direction * distance;
        const std::optional<Gap> next = MeasureGap(mover, target);
        gap = next.value_or(gap);
        if (!next || gap.width < kTouchingGap)
            return Impact{distance, gap.point, gap.normal};
    }
    return std::nullopt;
}

}  // namespace

Shape Shape::Capsule(Vec3 end, Vec3 otherEnd, float radius)
{
    const Vec3 half = (otherEnd - end) * 0.5f;
    return {end + half, LookRotation(half), Vec3(0, 0, Magnitude(half)), radius};
}

Vec3 Shape::Reach() const
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return glm::abs(axes[0]) * extents.x + glm::abs(axes[1]) * extents.y + glm::abs(axes[2]) * extents.z + radius;
}

bool Overlap(const Shape& a, const Shape& b)
{
    const std::optional<Gap> gap = MeasureGap(a, b);
    return !gap || gap->width <= 0;
}

std::optional<Impact> Sweep(const Shape& mover, Vec3 direction, float maxDistance, const Shape& target)
{
    if (mover.extents == kZero && mover.radius + target.radius == 0)
        return SweepPointAtBox(mover, direction, maxDistance, target);

    const std::optional<Gap> gap = MeasureGap(mover, target);
    if (!gap || gap->width <= 0)
        return StartInside(mover, direction);
    return Advance(mover, direction, maxDistance, target, *gap);
}

}  // namespace engine
