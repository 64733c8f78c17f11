#pragma once

#include "Prelude.h"
#include "engine/physics/Physics.h"

namespace grumm {

// Makes a capsule cast and remembers it. While its object is active and debug lines are shown, it draws the sweep.
class CapsuleCastQuery : public Component {
    TYPE(CapsuleCastQuery, Component);

public:
    std::optional<RaycastHit> Cast(Vec3 end, Vec3 otherEnd, float capRadius, Vec3 along, float maxDistance,
                                   uint32_t mask);
    const std::vector<RaycastHit>& CastAll(Vec3 end, Vec3 otherEnd, float capRadius, Vec3 along, float maxDistance,
                                           uint32_t mask);
    void Draw() const;

    float fixedTime = 0;
    float realTime = 0;
    int frame = 0;
    Vec3 point1 = kZero;
    Vec3 point2 = kZero;
    float radius = 0;
    Vec3 direction = kZero;
    bool hit = false;
    std::vector<RaycastHit> hitList;  // after Cast always one entry, which is blank for a miss
    float distance = 0;
    uint32_t layerMask = 0;
    Color startColor = Color::Blue();  // these two are for a miss: a hit is drawn in reds
    Color endColor = Color::Green();

private:
    void OnActivated() override;
    void OnDeactivated() override;

    void Remember(Vec3 end, Vec3 otherEnd, float capRadius, Vec3 along, float maxDistance, uint32_t mask);
    void DrawSweep(Vec3 sweep, Color from, Color to) const;
    void DrawHits() const;
};

// Keeps the last few capsule casts as objects that can be seen and inspected. Drop it into a scene while looking into
// a collision, and cast through GetNextQuery().
class PhysicsDebugger : public Component {
    TYPE(PhysicsDebugger, Component);

public:
    int maxQueryCount() const { return _maxQueryCount; }
    int QueryCount() const { return queryCount; }
    // Resizes the ring, and frees all its records.
    void SetMaxQueries(int count);
    void ClearQueries();
    // A free record, or else the oldest. Both give nothing from a ring of no size.
    Ref<CapsuleCastQuery> GetNextQuery();
    // 0 is the oldest.
    Ref<CapsuleCastQuery> GetQuery(int index) const;

    // These are not recorded.
    static std::optional<RaycastHit> CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float distance,
                                                 uint32_t layerMask);
    static std::vector<RaycastHit> CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                  float distance, uint32_t layerMask);

    static void DrawCapsuleGizmo(Vec3 point1, Vec3 point2, float radius, Color color = Color::White());
    // The place for the cast under investigation, to be called from the inspector.
    void TestCast() { Log::Error("TEST not defined in code", this); }

private:
    void OnCreated() override;

    Ref<Transform> activeQueries;
    Ref<Transform> inactiveQueries;
    int queryPos = 0;
    int queryCount = 0;
    int _maxQueryCount = 4;
    std::vector<Ref<CapsuleCastQuery>> queries;
};

}  // namespace grumm
