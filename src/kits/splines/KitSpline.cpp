/*
 * Turns an object's child control points into a curve, and answers queries either from the points
 * directly or from samples of it. SegmentAt gathers the four positions of a segment, which
 * Interpolate and GetTangent evaluate live. Refresh lists the points, walks all segments to fill
 * m_Samples and m_Distances in parallel, and notes the poses it used. The sampled queries call
 * RefreshIfNeeded first, and OnLateFrame refreshes again once the poses differ. Both m_Samples and
 * m_Distances hold at least one entry after a refresh.
 */
#include "kits/splines/KitSpline.h"

#include "engine/render/DebugLines.h"

namespace kits {

DESCRIBE(KitSpline)
{
    FIELD(m_IsClosed);
    FIELD(m_Granularity);
    FIELD(m_Orientation);
    FIELD(m_AutoRefresh);
    FIELD(m_AutoRefreshLength);
    FIELD(m_AutoRefreshOrientation);
    FIELD(m_KeepInitializedWhenInactive);
    FIELD(m_Visibility);
    FIELD(m_ShowControlPoints);
    FIELD(m_ShowConnections);
    FIELD(m_ShowApproximation);
    FIELD(m_ShowOrientation);
    FIELD(m_ShowTangents);
    METHOD(Refresh);
}

void KitSpline::OnCreated()
{
    DebugLines::Gizmos().Subscribe(this, &KitSpline::OnDrawGizmos);
}

void KitSpline::OnLateFrame()
{
    // A spline that has not been sampled yet is left for its first query to refresh.
    if (m_AutoRefresh && m_IsInitialized && HasChangedSinceRefresh())
        Refresh();
}

void KitSpline::OnDeactivated()
{
    // The samples stay in memory, but the next query that needs them takes them anew.
    if (!m_KeepInitializedWhenInactive)
        m_IsInitialized = false;
}

const std::vector<Ref<ControlPoint>>& KitSpline::ControlPoints()
{
    // Add and Delete drop the list, and it is rebuilt on the next call. Children added, removed or
    // reordered in another way go unnoticed until Refresh.
    if (!m_ArePointsListed)
        ListControlPoints();
    return m_Points;
}

void KitSpline::ListControlPoints()
{
    m_Points.clear();
    for (Transform& child : GetTransform().Children()) {
        if (const Ref<ControlPoint> point = child.GetComponent<ControlPoint>())
            m_Points.push_back(point);
    }
    m_ArePointsListed = true;
}

int KitSpline::SegmentCount()
{
    const int points = ControlPointCount();
    // Four points make 3 segments when open and 4 when closed, the last leading back to the first.
    return points < 2 ? 0 : points - (m_IsClosed ? 0 : 1);
}

Ref<ControlPoint> KitSpline::Add(const Ref<ControlPoint>& after)
{
    // With no `after` on an empty spline, `previous` stays empty and the new object keeps the
    // place it was created in. Asking ControlPoints() first also makes sure that m_Points is
    // current before its back is read.
    const Ref<ControlPoint> previous = after || ControlPoints().empty() ? after : m_Points.back();
    const Ref<SceneObject> object = SceneObject::Create(Format("CP{0}", ControlPointCount()), GetTransform());
    if (previous) {
        object->GetTransform().SetSiblingIndex(previous->GetTransform().SiblingIndex() + 1);
        object->GetTransform().SetPositionAndRotation(previous->Position(), previous->Rotation());
    }
    m_ArePointsListed = false;
    return object->AddComponent<ControlPoint>();
}

void KitSpline::Delete(Ref<ControlPoint> point)
{
    // Joins go first, while the point still exists, so that no point of another spline keeps a
    // link to it.
    point->ClearConnections();
    DestroyNow(point->GetObject());
    m_ArePointsListed = false;
}

void KitSpline::Clear()
{
    // Each Delete makes the list stale, so the condition rebuilds it before m_Points.back() is
    // read. This ends only because the object is destroyed at once and is no longer among the
    // children.
    while (!ControlPoints().empty())
        Delete(m_Points.back());
}

void KitSpline::Refresh()
{
    ListControlPoints();
    TakeSamples();
    m_SampledPoses.clear();
    for (const Ref<ControlPoint>& point : m_Points)
        m_SampledPoses.push_back({point->Position(), point->Rotation()});
    // Set before the event is raised, or a handler that asks for Length() would start another
    // refresh, and so on without end.
    m_IsInitialized = true;
    Refreshed.Raise();
}

void KitSpline::RefreshIfNeeded()
{
    if (!m_IsInitialized)
        Refresh();
}

bool KitSpline::HasChangedSinceRefresh()
{
    const auto isAsSampled = [this](const Ref<ControlPoint>& point, const SampledPose& sampled) {
        return point && (!m_AutoRefreshLength || point->Position() == sampled.position) &&
               (!m_AutoRefreshOrientation || point->Rotation() == sampled.rotation);
    };
    // Ranges of different sizes are unequal, so an added or removed point counts as a change even
    // with both flags off.
    return !std::ranges::equal(ControlPoints(), m_SampledPoses, isAsSampled);
}

void KitSpline::TakeSamples()
{
    // Kept apart from m_Granularity, which may change before the next refresh, because
    // SegmentSamples has to divide the samples by the number that was really used.
    m_SampledGranularity = std::max(m_Granularity, 1);
    // The first sample is taken live, so it works before initialization. With fewer than two
    // points it remains the only one, and the length is 0.
    m_Samples.assign(1, {Interpolate(0), GetTangent(0), UpAt(0, 0)});
    m_Distances.assign(1, 0);
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        const CatmullRom curve = SegmentAt(segment);
        // Step 0 is skipped because it would repeat the last sample of the segment before. Three
        // segments at a granularity of 20 give 61 samples.
        for (int step = 1; step <= m_SampledGranularity; ++step) {
            const float localF = static_cast<float>(step) / static_cast<float>(m_SampledGranularity);
            const Vec3 position = curve.PointAt(localF);
            // Lengths are sums of straight chords, so a coarse granularity makes a bent curve come
            // out slightly short.
            m_Distances.push_back(m_Distances.back() + Distance(m_Samples.back().position, position));
            m_Samples.push_back({position, Normalized(curve.VelocityAt(localF)), UpAt(segment, localF)});
        }
    }
}

Vec3 KitSpline::UpAt(int segment, float localF)
{
    if (m_Orientation != SplineOrientation::ControlPoint || SegmentCount() == 0)
        return GetTransform().Up();
    const ControlPoint& from = PointAt(segment);
    return Lerp(from.GetTransform().Up(), from.Next()->GetTransform().Up(), localF);
}

CatmullRom KitSpline::SegmentAt(int segment)
{
    const ControlPoint& from = PointAt(segment);
    return {from.PreviousPosition(), from.Position(), from.NextPosition(), from.NextButOnePosition()};
}

float KitSpline::Length()
{
    RefreshIfNeeded();
    return m_Distances.back();
}

float KitSpline::DistanceToTF(float distance)
{
    RefreshIfNeeded();
    return kits::DistanceToTF(m_Distances, distance);
}

float KitSpline::TFToDistance(float tf)
{
    // Besides refreshing, this covers a spline with a single sample, where index + 1 below would
    // run past the end.
    if (Length() == 0)
        return 0;
    // For distances 0, 2, 6, a tf of 0.75 scales to 1.5 steps: halfway from 2 to 6, which is 4.
    const auto [index, fraction] = StepPlace::Of(tf, static_cast<int>(m_Distances.size()) - 1);
    return Lerp(m_Distances[index], m_Distances[index + 1], fraction);
}

float KitSpline::LocalFToTF(int segment, float localF)
{
    // Segment 1 of 4 at a localF of 0.5 gives 1.5 / 4 = 0.375.
    return InverseLerp(0, static_cast<float>(SegmentCount()), static_cast<float>(segment) + localF);
}

Vec3 KitSpline::Interpolate(float tf)
{
    // SegmentCount() lists the points if need be, so m_Points can be read directly here.
    if (SegmentCount() == 0)
        return m_Points.empty() ? GetTransform().Position() : m_Points.front()->Position();
    const auto [segment, localF] = StepPlace::Of(tf, SegmentCount());
    return SegmentAt(segment).PointAt(localF);
}

Vec3 KitSpline::GetTangent(float tf)
{
    if (SegmentCount() == 0)
        return GetTransform().Forward();
    const auto [segment, localF] = StepPlace::Of(tf, SegmentCount());
    return Normalized(SegmentAt(segment).VelocityAt(localF));
}

KitSpline::Sample KitSpline::SampleAt(float tf)
{
    RefreshIfNeeded();
    // A lone sample has no successor to blend with.
    if (m_Samples.size() == 1)
        return m_Samples.front();
    const auto [index, fraction] = StepPlace::Of(tf, static_cast<int>(m_Samples.size()) - 1);
    const Sample& from = m_Samples[index];
    const Sample& to = m_Samples[index + 1];
    return {Lerp(from.position, to.position, fraction), Lerp(from.tangent, to.tangent, fraction),
            Lerp(from.up, to.up, fraction)};
}

Vec3 KitSpline::InterpolateFast(float tf)
{
    return SampleAt(tf).position;
}

Vec3 KitSpline::GetTangentFast(float tf)
{
    return SampleAt(tf).tangent;
}

Quat KitSpline::GetOrientationFast(float tf)
{
    const Sample sample = SampleAt(tf);
    return m_Orientation == SplineOrientation::None ? kNoRotation : LookRotation(sample.tangent, sample.up);
}

float KitSpline::GetNearestPointTF(Vec3 point)
{
    RefreshIfNeeded();
    const int chords = static_cast<int>(m_Samples.size()) - 1;
    NearestOnChords nearest(point);
    for (int chord = 0; chord < chords; ++chord)
        nearest.Consider(m_Samples[chord].position, m_Samples[chord + 1].position, chord);
    return nearest.TF(chords);
}

std::span<KitSpline::Sample> KitSpline::SegmentSamples(int segment)
{
    RefreshIfNeeded();
    // The segment's last sample has to exist as well. With 61 samples at a granularity of 20,
    // segment 2 ends at index 60 and is valid, while segment 3 would need index 80.
    if (segment < 0 || (segment + 1) * m_SampledGranularity >= std::ssize(m_Samples))
        throw std::out_of_range(Format("The spline {0} has no segment {1}", Name(), segment));
    return std::span(m_Samples).subspan(segment * m_SampledGranularity, m_SampledGranularity + 1);
}

void KitSpline::OnDrawGizmos()
{
    if (IsActiveAndEnabled())
        DrawGizmos(false);
}

void KitSpline::DrawGizmos(bool selected)
{
    // OnDrawGizmos passes false, so a spline set to Selected is drawn only by a direct call with
    // true.
    if (m_Visibility == GizmoVisibility::Never || (m_Visibility == GizmoVisibility::Selected && !selected))
        return;
    RefreshIfNeeded();
    Vec3 previous = m_Samples.front().position;
    for (const auto& [position, tangent, up] : m_Samples) {
        // The exchange yields the old end point and stores the new one for the next round. The
        // first line has no length, as it starts and ends at the first sample.
        DebugLines::Line(std::exchange(previous, position), position, selected ? Color::White() : Color::Red());
        if (m_ShowApproximation)
            DebugLines::Cross(position, kGizmoPointRadius, Color::Grey());
        if (m_ShowOrientation)
            DebugLines::Ray(position, up * kGizmoArrowLength, Color::Yellow());
        if (m_ShowTangents)
            DebugLines::Ray(position, tangent * kGizmoArrowLength, Color::Green());
    }
    for (const Ref<ControlPoint>& point : ControlPoints()) {
        if (m_ShowControlPoints)
            DebugLines::WireSphere(point->Position(), kGizmoPointRadius, Color::Red());
        if (m_ShowConnections && point->Counterpart())
            DebugLines::WireSphere(point->Position(), 2 * kGizmoPointRadius, Color::Cyan());
    }
}

}  // namespace kits
