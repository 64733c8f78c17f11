#include "engine/physics/Shape.h"

#include "engine/math/Rotation.h"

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

bool IsRound(const Shape& shape)
{
    return (shape.extents.x > 0) + (shape.extents.y > 0) + (shape.extents.z > 0) <= 1;
}

// The point of a line that is nearest to a box about the origin. The slope of the squared distance rises along the
// line, and is straight but where the line crosses the plane of a face: between the right two crossings, its zero is
// exact.
Vec3 NearestOnLine(Vec3 middle, Vec3 half, Vec3 extents)
{
    const auto slopeAt = [&](float t) {
        const Vec3 point = middle + half * t;
        return Dot(point - glm::clamp(point, -extents, extents), half);
    };
    float low = -1;
    float high = 1;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float face : {-extents[axis], extents[axis]}) {
            const float crossing = half[axis] == 0 ? low : (face - middle[axis]) / half[axis];
            if (crossing > low && crossing < high)
                (slopeAt(crossing) < 0 ? low : high) = crossing;
        }
    }
    return middle + half * Lerp(low, high, InverseLerp(slopeAt(low), slopeAt(high), 0));
}

Gap MeasureGap(const Shape& round, const Shape& other)
{
    const Quat toLocal = Inverse(other.rotation);
    const Vec3 half = toLocal * (round.rotation * round.extents);
    const Vec3 onLine = NearestOnLine(toLocal * (round.center - other.center), half, other.extents);
    const Vec3 onBox = glm::clamp(onLine, -other.extents, other.extents);
    const Vec3 normal = other.rotation * Normalized(onLine - onBox);
    const Vec3 point = other.center + other.rotation * onBox + normal * other.radius;
    return {Distance(onLine, onBox) - round.radius - other.radius, point, normal};
}

// Two boxes that are apart are so along an axis of one of them, or across an edge of each.
bool BoxesOverlap(const Shape& a, const Shape& b)
{
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    const auto separates = [&](Vec3 axis) {
        const float reach = Dot(glm::abs(axis * axesA), a.extents) + Dot(glm::abs(axis * axesB), b.extents);
        return std::abs(Dot(b.center - a.center, axis)) > reach;
    };
    for (int i = 0; i < 3; ++i) {
        for (const Vec3 axis :
             {axesA[i], axesB[i], Cross(axesA[i], axesB[0]), Cross(axesA[i], axesB[1]), Cross(axesA[i], axesB[2])}) {
            if (separates(axis))
                return false;
        }
    }
    return true;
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
        gap = MeasureGap(mover, target);
        if (gap.width < kTouchingGap)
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
    if (IsRound(a))
        return MeasureGap(a, b).width <= 0;
    return IsRound(b) ? Overlap(b, a) : BoxesOverlap(a, b);
}

std::optional<Impact> Sweep(const Shape& mover, Vec3 direction, float maxDistance, const Shape& target)
{
    if (mover.extents == kZero && mover.radius + target.radius == 0)
        return SweepPointAtBox(mover, direction, maxDistance, target);

    const Gap gap = MeasureGap(mover, target);
    if (gap.width <= 0)
        return StartInside(mover, direction);
    return Advance(mover, direction, maxDistance, target, gap);
}

}  // namespace engine
