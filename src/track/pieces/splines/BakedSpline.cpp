/*
 * Turns control points into a Catmull-Rom curve and samples it at even steps of the fraction, so
 * that later queries can read tables instead of evaluating the curve. Points and rotations are
 * filled in first and the tables built last, since sampling reads both. Exact queries evaluate the
 * curve from the points, ghosts included, while the fast ones blend two neighbouring samples.
 * Points, granularity and tables must change together, or the two kinds of answer drift apart.
 */
#include "track/pieces/splines/BakedSpline.h"

#include "base/math/GeometryExtensions.h"
#include "engine/render/DebugLines.h"

namespace grumm {
namespace {

// How far along a segment a tangent looks.
constexpr float kTangentStep = 0.01f;

// One generic callable serves both the float and the vector tables; a bare overloaded or template
// name could not be deduced as an argument.
constexpr auto kLerp = [](auto from, auto to, float fraction) { return Lerp(from, to, fraction); };

}  // namespace

BakedSpline::BakedSpline(std::span<const Vec3> controlPointPositions, std::span<const Quat> controlPointRotations,
                         int granularity)
{
    InitialiseWithControlPoints(controlPointPositions, controlPointRotations, granularity);
}

BakedSpline::BakedSpline(KitSpline& source, int granularity)
{
    InitialiseWithKitSpline(source, Mat4(1), granularity);
}

BakedSpline::BakedSpline(KitSpline& source, const Mat4& transform, int)
{
    InitialiseWithKitSpline(source, transform, -1);
}

void BakedSpline::InitialiseStraightLine(Vec3 posA, Quat rotA, Vec3 posB, Quat rotB, const Mat4& transform,
                                         Quat transformRot)
{
    const std::array positions{MultiplyPoint(transform, posA), MultiplyPoint(transform, posB)};
    const std::array rotations{transformRot * rotA, transformRot * rotB};
    // Granularity 1 makes the tables hold just the two end samples.
    InitialiseWithControlPoints(positions, rotations, 1);
}

void BakedSpline::InitialiseWithControlPoints(std::span<const Vec3> positions, std::span<const Quat> rotations,
                                              int granularity)
{
    if (!rotations.empty() && rotations.size() != positions.size())
        throw std::invalid_argument("A baked spline takes a rotation for each position, or none");
    // Without ghosts, SegmentAt() repeats the end points instead.
    prevGhostCPCount = nextGhostCPCount = 0;
    pos.assign(positions.begin(), positions.end());
    ControlPointRot.assign(rotations.begin(), rotations.end());
    // Missing rotations become no rotation. There must be one for each real control point, because
    // ControlPointCount() is the size of this vector.
    ControlPointRot.resize(pos.size(), kNoRotation);
    CreateApproximations(granularity);
}

// Appends without clearing, so the vectors must be empty on entry; only constructors call it.
void BakedSpline::InitialiseWithKitSpline(KitSpline& source, const Mat4& transform, int granularity)
{
    name = source.Name();
    ShowControlPoints = source.m_ShowControlPoints;
    ShowApproximation = source.m_ShowApproximation;
    ShowOrientation = source.m_ShowOrientation;
    ShowTangents = source.m_ShowTangents;

    const std::vector<Ref<ControlPoint>>& points = source.ControlPoints();
    // Positions go through the whole matrix further down, but a rotation can take only the
    // matrix's turn.
    const Quat turn = Normalized(Matrix44_GetRotation::GetRotation(transform));
    prevGhostCPCount = points.size() > 1 && points.front()->HasSmoothJoin() ? 1 : 0;
    nextGhostCPCount = points.size() > 1 && points.back()->HasSmoothJoin() ? 2 : 0;
    // The order in `pos` matters: the ghost before the start, the real points, then the ghosts
    // after the end. The ghost counts serve as offsets into it.
    if (prevGhostCPCount > 0)
        pos.push_back(points.front()->PreviousPosition());
    for (const Ref<ControlPoint>& point : points) {
        pos.push_back(point->Position());
        ControlPointRot.push_back(turn * point->Rotation());
    }
    if (nextGhostCPCount > 0)
        pos.insert(pos.end(), {points.back()->NextPosition(), points.back()->NextButOnePosition()});
    for (Vec3& position : pos)
        position = MultiplyPoint(transform, position);
    CreateApproximations(granularity == -1 ? source.m_Granularity : granularity);
}

void BakedSpline::CreateApproximations(int granularity)
{
    if (granularity < 1)
        throw std::invalid_argument("A baked spline needs a granularity of 1 or more");
    _granularity = granularity;
    // The extra sample is the end point: 3 control points at granularity 4 make 2 segments and 9
    // samples.
    const int samples = Count() * granularity + 1;
    ApproximationDistances.assign(samples, 0);
    // The tables are filled before the early return, so that even a spline without segments has
    // one sample in each. Length() and BlendSamples() read that one.
    Approximation.assign(samples, pos.empty() ? kZero : pos.front());
    ApproximationT.assign(samples, kZero);
    ApproximationUp.assign(samples, kUp);
    ApproximationRot.assign(samples, kNoRotation);
    if (Count() == 0)
        return;
    // Ascending order is required, as each distance builds on the sample before it.
    for (int index = 0; index < samples; ++index)
        TakeSample(index);
}

void BakedSpline::TakeSample(int index)
{
    const float tf = static_cast<float>(index) / static_cast<float>(Count() * _granularity);
    const Vec3 position = Approximation[index] = Interpolate(tf);
    // Distances add up straight chords, so the length of a bend comes out slightly short and gets
    // closer as the granularity grows.
    if (index > 0)
        ApproximationDistances[index] =
            ApproximationDistances[index - 1] + Distance(Approximation[index - 1], position);

    // With 2 segments at granularity 4, index 5 is segment 1 at 0.25. The last index, 8, gives
    // segment 2 at 0, where no further control point exists, so the upper index below is held at
    // Count().
    const int segment = index / _granularity;
    const float localF = static_cast<float>(index % _granularity) / static_cast<float>(_granularity);
    ApproximationT[index] = GetTangent(tf, position);
    ApproximationUp[index] =
        Lerp(ControlPointRot[segment] * kUp, ControlPointRot[std::min(segment + 1, Count())] * kUp, localF);
    // The sample faces along the curve. Control point rotations lend it only their up direction.
    ApproximationRot[index] = LookRotation(ApproximationT[index], ApproximationUp[index]);
}

std::span<const Vec3> BakedSpline::ControlPointPos() const
{
    // The offset skips the leading ghost and the length leaves out the trailing ones, since only
    // real points have rotations.
    return std::span(pos).subspan(prevGhostCPCount, ControlPointRot.size());
}

Vec3 BakedSpline::GetControlPointPos(int cp) const
{
    if (cp < 0 || cp >= ControlPointCount())
        throw std::out_of_range(Format("The baked spline {0} has no control point {1}", name, cp));
    return ControlPointPos()[cp];
}

CatmullRom BakedSpline::SegmentAt(int cpId) const
{
    const auto at = [&](int step) {
        // The ghost count turns a control point id into an index in `pos`. Where no ghost exists
        // the clamp repeats the end point: segment 0 of 4 plain points reads 0, 0, 1, 2. At least
        // one point is needed.
        return pos[Clamp(cpId + prevGhostCPCount + step, 0, static_cast<int>(pos.size()) - 1)];
    };
    return {at(-1), at(0), at(1), at(2)};
}

Vec3 BakedSpline::InterpolateLocal(int cpId, float localF) const
{
    return pos.empty() ? kZero : SegmentAt(cpId).PointAt(localF);
}

Vec3 BakedSpline::Interpolate(float tf) const
{
    float localF;
    const int segment = TFToSegment(tf, localF);
    return InterpolateLocal(segment, localF);
}

Vec3 BakedSpline::GetTangent(float tf, Vec3 position) const
{
    if (Count() == 0)
        return kZero;
    // Far down the track a float cannot tell two such near points apart, so both are measured from `position`.
    const auto near = [&](int cpId, float localF) {
        // The weights of a Catmull-Rom curve sum to 1, so shifting its four points shifts the
        // result by the same amount.
        const auto [before, from, to, after] = SegmentAt(cpId);
        return CatmullRom{before - position, from - position, to - position, after - position}.PointAt(localF);
    };
    const auto at = [&](float otherTf) {
        const auto [segment, localF] = StepPlace::Of(otherTf, Count());
        return near(segment, localF);
    };
    // A hundredth of one segment, as a fraction of the whole spline: 0.0025 with 4 segments.
    const float step = kTangentStep / static_cast<float>(Count());
    if (tf + step <= 1)
        return Normalized(at(tf + step) - at(tf));
    return Normalized(nextGhostCPCount > 0 ? near(ControlPointCount(), kTangentStep) : at(tf) - at(tf - step));
}

int BakedSpline::GetApproximationIndex(float tf, float& frag) const
{
    // There is one step fewer than there are samples: with 9 samples, 0.3 falls 2.4 steps in, so
    // index 2 and fraction 0.4.
    const StepPlace place = StepPlace::Of(tf, std::max(static_cast<int>(Approximation.size()) - 1, 1));
    frag = place.fraction;
    return place.index;
}

template <class T, class Blend>
T BakedSpline::BlendSamples(const std::vector<T>& samples, float tf, Blend blend) const
{
    // A lone sample has no neighbour to blend with. Below, index + 1 is read, so the index must
    // stay at or under size - 2, even for a fraction of 1.
    if (samples.size() == 1)
        return samples.front();
    float frag;
    const int index = GetApproximationIndex(tf, frag);
    return blend(samples[index], samples[index + 1], frag);
}

Vec3 BakedSpline::InterpolateFast(float tf) const
{
    return BlendSamples(Approximation, tf, kLerp);
}

Vec3 BakedSpline::GetTangentFast(float tf) const
{
    return BlendSamples(ApproximationT, tf, kLerp);
}

Vec3 BakedSpline::GetOrientationUpFast(float tf) const
{
    return BlendSamples(ApproximationUp, tf, kLerp);
}

Quat BakedSpline::GetOrientationFast(float tf) const
{
    // Spherical blending keeps the result a unit rotation, which blending the components would
    // not.
    return BlendSamples(ApproximationRot, tf, [](Quat from, Quat to, float frag) { return Slerp(from, to, frag); });
}

float BakedSpline::TFToDistance(float tf) const
{
    return BlendSamples(ApproximationDistances, tf, kLerp);
}

float BakedSpline::DistanceToTF(float distance) const
{
    // Qualified because the bare name would find this member first.
    return kits::DistanceToTF(ApproximationDistances, distance);
}

float BakedSpline::GetNearestPointTFCatmulRom(Vec3 p, Vec3& approximationPosition) const
{
    const std::span<const Vec3> points = ControlPointPos();
    // Picks the closest real control point, then searches only the chords of the segments on
    // either side of it. With 5 points at granularity 4, point 2 leads to chords 4 to 11 and point
    // 0 to chords 0 to 3.
    const auto closest = std::ranges::min_element(points, {}, [&](Vec3 point) { return SqrMagnitude(point - p); });
    const int cp = static_cast<int>(closest - points.begin());

    NearestOnChords nearest(p);
    const int end = std::min(cp + 1, Count()) * _granularity;
    for (int chord = std::max(cp - 1, 0) * _granularity; chord < end; ++chord)
        nearest.Consider(Approximation[chord], Approximation[chord + 1], chord);
    approximationPosition = nearest.Point();
    return nearest.TF(Count() * _granularity);
}

Bounds BakedSpline::GetBounds(const Mat4& transform) const
{
    // Starts inverted so that the first sample sets both corners. The table holds at least one
    // sample, so the box never stays inverted.
    Vec3 min(kMaxFloat);
    Vec3 max(-kMaxFloat);
    for (const Vec3& sample : Approximation) {
        const Vec3 point = MultiplyPoint(transform, sample);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Bounds::FromMinMax(min, max);
}

void BakedSpline::DrawGizmos(bool, Color colSpline, int samples) const
{
    if (pos.empty())
        return;
    if (ShowControlPoints) {
        for (const Vec3& point : std::span(pos).subspan(prevGhostCPCount))
            DebugLines::WireSphere(point, KitSpline::kGizmoPointRadius, colSpline);
    }
    // The default is finer than the table: 3 points at granularity 4 draw 24 lines, against 8
    // chords.
    DrawSegmentGizmos(colSpline, 0, 1, Vec2(0), samples == -1 ? 2 * ControlPointCount() * _granularity : samples);
    for (size_t index = 0; index < Approximation.size(); ++index) {
        if (ShowApproximation && index > 0)
            DebugLines::Line(Approximation[index - 1], Approximation[index], Color::Grey());
        DrawSampleGizmos(Approximation[index], ApproximationUp[index], ApproximationT[index]);
    }
}

void BakedSpline::DrawSegmentGizmos(Color colour, float tfStart, float tfEnd, Vec2 offset, int samples) const
{
    const auto pointAt = [&](int sample) {
        const float tf = Lerp(tfStart, tfEnd, static_cast<float>(sample) / static_cast<float>(samples));
        return SplinePose{Interpolate(tf), GetOrientationFast(tf)}.Offset(offset).position;
    };
    // With 0 samples or fewer the loop does not run, so the division above never meets 0.
    for (int sample = 0; sample < samples; ++sample)
        DebugLines::Line(pointAt(sample), pointAt(sample + 1), colour);
}

}  // namespace grumm
