/*
 * Records capsule casts and draws them as gizmos. The debugger owns a fixed pool of query
 * components, used as a ring: once all are handed out, the next request reuses the oldest. A query
 * draws only while it is active, so moving it between the active and the inactive parent is what
 * shows or hides it. Each query runs its own cast from the values it has just stored, so the
 * drawing matches what was cast.
 */
#include "base/diagnostics/PhysicsDebugger.h"

#include "engine/render/DebugLines.h"

namespace grumm {

namespace {

constexpr Color kHitStartColor{.3f, 0, 0};
constexpr float kNormalLength = 3;
constexpr float kMostSweepSteps = 1000;  // a cast may have no radius, or no end

}  // namespace

DESCRIBE(CapsuleCastQuery)
{
    FIELD(fixedTime);
    FIELD(realTime);
    FIELD(frame);
    FIELD(point1);
    FIELD(point2);
    FIELD(radius);
    FIELD(direction);
    FIELD(hit);
    FIELD(distance);
    FIELD(layerMask);
    FIELD(startColor);
    FIELD(endColor);
}

void CapsuleCastQuery::OnActivated()
{
    DebugLines::Gizmos().Subscribe(this, &CapsuleCastQuery::Draw);
}

void CapsuleCastQuery::OnDeactivated()
{
    DebugLines::Gizmos().UnsubscribeAll(this);
}

std::optional<RaycastHit> CapsuleCastQuery::Cast(Vec3 end, Vec3 otherEnd, float capRadius, Vec3 along,
                                                 float maxDistance, uint32_t mask)
{
    Remember(end, otherEnd, capRadius, along, maxDistance, mask);
    const auto found = Physics::CapsuleCast(point1, point2, radius, direction, distance, layerMask);
    hit = found.has_value();
    // A miss still leaves one default entry in the list, so the flag, not the list's size, tells
    // whether anything was hit.
    hitList = {found.value_or(RaycastHit())};
    return found;
}

// The result refers to the query's own list, which its next cast overwrites. Copy it to keep it
// for longer.
const std::vector<RaycastHit>& CapsuleCastQuery::CastAll(Vec3 end, Vec3 otherEnd, float capRadius, Vec3 along,
                                                         float maxDistance, uint32_t mask)
{
    Remember(end, otherEnd, capRadius, along, maxDistance, mask);
    Physics::CapsuleCastAll(point1, point2, radius, direction, distance, layerMask, hitList);
    hit = !hitList.empty();
    return hitList;
}

// Leaves the hit flag and list alone; both casts set those right afterwards.
void CapsuleCastQuery::Remember(Vec3 end, Vec3 otherEnd, float capRadius, Vec3 along, float maxDistance, uint32_t mask)
{
    fixedTime = Time::FixedNow();
    realTime = static_cast<float>(Time::Real());
    frame = Time::FrameCount();
    point1 = end;
    point2 = otherEnd;
    radius = capRadius;
    direction = along;
    distance = maxDistance;
    layerMask = mask;
}

void CapsuleCastQuery::Draw() const
{
    const Color from = hit ? kHitStartColor : startColor;
    const Color to = hit ? Color::Red() : endColor;
    const Vec3 sweep = direction * distance;
    PhysicsDebugger::DrawCapsuleGizmo(point1, point2, radius, from);
    DrawSweep(sweep, from, to);
    PhysicsDebugger::DrawCapsuleGizmo(point1 + sweep, point2 + sweep, radius, to);
    if (hit)
        DrawHits();
}

void CapsuleCastQuery::DrawSweep(Vec3 sweep, Color from, Color to) const
{
    // About one piece for each radius of travel: a distance of 6 with a radius of 0.5 gives 12. A
    // zero radius gives an infinite quotient, which is capped before it is rounded to an integer.
    const int steps = distance > radius ? RoundToInt(std::min(distance / std::abs(radius), kMostSweepSteps)) : 1;
    for (int step = 0; step < steps; ++step) {
        const float begins = static_cast<float>(step) / steps;
        const float ends = static_cast<float>(step + 1) / steps;
        // Each piece takes the colour of its far end, so the last one has the full end colour.
        for (const Vec3& point : {point1, point2})
            DebugLines::Line(point + sweep * begins, point + sweep * ends, Lerp(from, to, ends));
    }
}

void CapsuleCastQuery::DrawHits() const
{
    for (const RaycastHit& each : hitList) {
        DebugLines::Ray(each.point, each.normal * kNormalLength, Color::Red());
        DebugLines::WireSphere(each.point, radius / 2, Color::Red());
    }
}

DESCRIBE(PhysicsDebugger)
{
    FIELD(queryPos);
    FIELD(queryCount);
    FIELD(_maxQueryCount);
    METHOD(SetMaxQueries);
    METHOD(ClearQueries);
    METHOD(TestCast);
}

void PhysicsDebugger::OnCreated()
{
    activeQueries = SceneObject::Create("Active Queries", GetTransform())->GetTransform();
    inactiveQueries = SceneObject::Create("Inactive Queries", GetTransform())->GetTransform();
    // Switched off before the pool is filled, so that new queries start out inactive and do not
    // draw.
    inactiveQueries->GetObject().SetActive(false);
    SetMaxQueries(_maxQueryCount);
}

void PhysicsDebugger::SetMaxQueries(int count)
{
    _maxQueryCount = std::max(count, 0);
    for (; std::ssize(queries) > _maxQueryCount; queries.pop_back())
        Destroy(queries.back()->GetObject());
    while (std::ssize(queries) < _maxQueryCount)
        queries.push_back(SceneObject::Create("Query", inactiveQueries)->AddComponent<CapsuleCastQuery>());
    // Restarts the ring, since after shrinking, the old position and count could exceed the new
    // size.
    ClearQueries();
}

void PhysicsDebugger::ClearQueries()
{
    // Only parks the queries; their recorded casts stay until they are used again.
    for (const Ref<CapsuleCastQuery>& query : queries)
        query->GetTransform().SetParent(inactiveQueries);
    queryPos = queryCount = 0;
}

Ref<CapsuleCastQuery> PhysicsDebugger::GetNextQuery()
{
    if (queries.empty())
        return {};
    const int size = static_cast<int>(queries.size());
    queryCount = std::min(queryCount + 1, size);
    // Wrapped before use, not after, so the position may equal the size between calls.
    queryPos %= size;
    const Ref<CapsuleCastQuery> query = queries[queryPos++];
    query->GetTransform().SetParent(activeQueries);
    query->GetObject().SetName(Format("Query {0}", Time::FrameCount()));
    return query;
}

Ref<CapsuleCastQuery> PhysicsDebugger::GetQuery(int index) const
{
    if (queries.empty())
        return {};
    const int size = static_cast<int>(queries.size());
    // Index 0 is the oldest query in use and -1 the newest. With 4 slots after 6 requests, the
    // position is 2 and the count 4: index 0 gives -2, which wraps to slot 2, and -1 gives slot 1.
    // Adding the size is needed because the remainder of a negative number is not positive.
    return queries[((index + queryPos - queryCount) % size + size) % size];
}

// Casts without taking a query from the ring, so nothing is recorded or drawn.
std::optional<RaycastHit> PhysicsDebugger::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                       float distance, uint32_t layerMask)
{
    return Physics::CapsuleCast(point1, point2, radius, direction, distance, layerMask);
}

std::vector<RaycastHit> PhysicsDebugger::CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                        float distance, uint32_t layerMask)
{
    std::vector<RaycastHit> hits;
    Physics::CapsuleCastAll(point1, point2, radius, direction, distance, layerMask, hits);
    return hits;
}

void PhysicsDebugger::DrawCapsuleGizmo(Vec3 point1, Vec3 point2, float radius, Color color)
{
    DebugLines::WireSphere(point1, radius, color);
    DebugLines::WireSphere(point2, radius, color);
    DebugLines::Line(point1, point2, color);
}

}  // namespace grumm
