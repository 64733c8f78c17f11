/*
 * Spreads pick-ups evenly by forward distance over a sampled jump arc and gives each a pose, first
 * relative to the object and then, if asked, on a spline. SpreadOverArc does the work, and the
 * speed given to CalcLocalJumpPositions decides the samples and so the length and count. Pool
 * sizes come from the same count, taken at the hero's top speed.
 */
#include "track/objects/pickups/JumpPathData.h"

#include "base/math/AnimationCurveExtensions.h"
#include "bundles/pools/Requirements.h"
#include "track/objects/Run.h"

namespace grumm {
namespace {

constexpr float kSlack = 0.001f;
constexpr float kLookAhead = 0.1f;         // of a segment
// Equals a turn of about 78 degrees.
constexpr float kSharpTurnW = 0.7777778f;  // the cosine of half the angle

Quat HeadingAfter(std::span<const SplinePose> before, Vec3 direction)
{
    // Two points that almost coincide give no direction to look along.
    if (SqrMagnitude(direction) < kSlack)
        return kNoRotation;
    const Quat heading = LookRotation(direction);
    // A quaternion and its negative are the same rotation, hence the absolute value. After too
    // sharp a turn the pick-up keeps the heading of the one before it.
    const bool isSharp = !before.empty() && std::abs((Inverse(before.back().rotation) * heading).w) < kSharpTurnW;
    return isSharp ? before.back().rotation : heading;
}

}  // namespace

DESCRIBE(JumpPathData)
{
    FIELD(_jumpType);
    FIELD(origin);
    FIELD(itemSpacing);
    FIELD(offsetCurveX);
    FIELD(orientatePickups);
    FIELD(startTf);
    FIELD(endTf);
    FIELD(placeholderPickups);
    FIELD(fallbackPlaceholderPickup);
}

void JumpPathData::AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float) const
{
    const std::vector<Vec3> longest = Run::SampleJump(_jumpType, Run::FindHero().value_or(Run::Hero()).maxSpeed);
    const int count = CalcItemCount(longest.empty() ? 0 : longest.back().z);
    for (const std::string& path :
         IsBoostJump() ? Run::AllCoinJumpPickups() : std::vector{modelTemplatePath, collisionTemplatePath})
        builder.Add(path, count);
    // One of each is enough, as only the last pick-up of an arc is a placeholder.
    for (const std::string& path : placeholderPickups)
        builder.Add(path);
    builder.Add(fallbackPlaceholderPickup);
}

void JumpPathData::MirrorAboutSpline()
{
    Super::MirrorAboutSpline();
    offsetCurveX = AnimationCurveExtensions::MirrorY(offsetCurveX);
}

void JumpPathData::RunValidation()
{
    // A boost jump takes its models from Run, so it needs no template.
    if (!IsBoostJump() && modelTemplatePath.empty())
        throw ValidationException("The jump path's model path has not been set", GetObject());
}

void JumpPathData::CalcLocalJumpPositions(std::vector<SplinePose>& poses, float forwardVelocity) const
{
    SpreadOverArc(poses, Run::SampleJump(_jumpType, forwardVelocity));
}

void JumpPathData::SpreadOverArc(std::vector<SplinePose>& poses, std::span<const Vec3> samples) const
{
    poses.clear();
    const int count = samples.size() < 2 || itemSpacing <= 0 ? 0 : CalcItemCount(samples.back().z);
    // A single item would make the division by count - 1 below fail. For an arc of 20 and a
    // spacing of 3, the count is 7 and the real gap 20 / 6, about 3.33.
    if (count <= 1)
        return;
    const size_t lastSegment = samples.size() - 2;
    const float length = samples.back().z - samples.front().z;
    // The slack keeps a pick-up that lies right on the end from being lost to rounding.
    const float end = (IsBoostJump() ? std::min(endTf, kBoostJumpMaxEndTf) : endTf) * length + kSlack;
    // With origin 0.5 and an arc that ends at 20, z runs from -10 to 10 about the object.
    const Vec3 shift{0, Run::PickupHeight(), -origin * samples.back().z};
    const auto pointAt = [&](size_t segment, float along, float curveSegment) {
        const Vec3 point = LerpUnclamped(samples[segment], samples[segment + 1], along) + shift;
        // The sideways offset comes from the curve alone, not from the samples. Its input is the
        // segment's share of the last segment: five samples give 0, 1/3, 2/3 and 1. The maximum
        // avoids a division by zero when there are two samples.
        return Vec3(offsetCurveX.Evaluate(curveSegment / float(std::max<size_t>(lastSegment, 1))), point.y, point.z);
    };

    size_t segment = 0;
    for (int index = 0; index < count; ++index) {
        const float distance = length * float(index) / float(count - 1);
        if (distance < startTf * length || distance > end)
            continue;
        const float z = samples.front().z + distance;
        // Distances only grow, so the search goes on from the segment found last.
        while (segment < lastSegment && z >= samples[segment + 1].z + kSlack)
            ++segment;
        const float along = InverseLerp(samples[segment].z, samples[segment + 1].z, z);
        const Vec3 position = pointAt(segment, along, float(segment));
        // This may reach past the segment's end, which is why the interpolation is unclamped.
        const Vec3 ahead = pointAt(segment, along + kLookAhead, float(segment) + kLookAhead);
        poses.push_back({position, orientatePickups ? HeadingAfter(poses, ahead - position) : kNoRotation});
    }
}

SplinePose JumpPathData::SplineOffsetOf(const SplinePose& local) const
{
    // The local z is dropped because callers spend it as distance along the spline.
    return {Vec3(splineOffsetPos + Vec2(local.position), 0), FromEuler(splineOffsetRot) * local.rotation};
}

void JumpPathData::CalcSplineJumpPositions(std::vector<SplinePose>& poses, float forwardVelocity,
                                           const IBakedSpline& spline, float offset, float maxDistance,
                                           float scale) const
{
    CalcLocalJumpPositions(poses, forwardVelocity);
    for (SplinePose& pose : poses) {
        // With layerSplineDist 5, z -3, scale 2 and offset 100, the distance is 104. Poses outside
        // the range stay local, so the result can mix both kinds.
        if (const float distance = (layerSplineDist + pose.position.z) * scale + offset;
            distance >= 0 && distance < maxDistance)
            pose = PoseAtDistance(spline, distance) * SplineOffsetOf(pose);
    }
}

}  // namespace grumm
