// The hero's casts and the physics step, among 300 colliders 50 km down the track. A cast should take under 5 µs.

#include "engine/physics/LayerPairs.h"
#include "engine/physics/Physics.h"
#include "support/TestWorld.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

// With three lanes, these make 100 rows 4 m apart, so the crates cover 400 m of track.
constexpr int kColliderCount = 300;
constexpr int kObstacleLayer = 11;
constexpr int kHeroLayer = 20;
constexpr float kStart = 50000;
constexpr float kRadius = 0.28f;

// Three lanes of crates, 2 m high and 4 m apart.
struct Track : TestWorld {
    Track()
    {
        for (int i = 0; i < kColliderCount; ++i) {
            const Ref<SceneObject> crate = SceneObject::Create("Crate");
            crate->SetLayer(kObstacleLayer);
            // Integer division puts three crates in a row: crate 7 gets x = (1 - 1) * 3 = 0 and z
            // = 2 * 4 = 8 past the start.
            crate->GetTransform().SetPosition(Vec3((i % 3 - 1) * 3, 1, i / 3 * 4) + kForward * kStart);
            crate->AddComponent<BoxCollider>()->SetSize(Vec3(2));
        }
    }
};

void CapsuleCast(benchmark::State& state, Vec3 from, Vec3 axis, Vec3 direction, float distance)
{
    const Track track;
    // Row 50 stands exactly here, so z in `from` counts from the centre of a crate whose faces lie
    // at -1 and 1, and the next row's near face is at 3.
    const Vec3 end = from + kForward * (kStart + 200);
    std::vector<RaycastHit> hits;
    for ([[maybe_unused]] auto iteration : state)
        Physics::CapsuleCastAll(end, end + axis, kRadius, direction, distance, Physics::kAllLayers, hits);
    state.counters["hits"] = static_cast<double>(hits.size());
}
// The front of the capsule goes from 1.5 + 0.28 = 1.78 to 2.28 and stops short of the face at 3.
BENCHMARK_CAPTURE(CapsuleCast, ForwardClear, Vec3(0, 0.3f, 1.5f), kUp * 1.4f, kForward, 0.5f);
// Here the front reaches 2.4 + 0.28 + 0.5 = 3.18, past the face at 3.
BENCHMARK_CAPTURE(CapsuleCast, ForwardIntoACrate, Vec3(0.2f, 0.3f, 2.4f), kUp * 1.4f, kForward, 0.5f);
// The underside starts at 3.7 - 0.28 = 3.42 and could sink to 1.72, below the crate's top at 2.
BENCHMARK_CAPTURE(CapsuleCast, DownOntoACrate, Vec3(0.2f, 3.7f, 0.3f), kForward * 0.01f, kDown, 1.7f);

void PhysicsStep(benchmark::State& state)
{
    Track track;
    LayerPairs::Current().Add(kHeroLayer, kObstacleLayer);
    // The layer in this text has to equal kHeroLayer, or the pair added above doesn't apply to the
    // hero.
    Transform& hero = track.Spawn("{layer: 20, components: {CapsuleCollider: {m_IsTrigger: true}}}")->GetTransform();
    float distance = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // Wrapping at 400, the length of the rows, keeps the hero among crates however many
        // iterations run.
        distance = Repeat(distance + 0.6f, 400);
        hero.SetPosition(Vec3(0, 1, kStart + distance));
        track.RunFrames(1, Time::kFixedDelta);
    }
}
BENCHMARK(PhysicsStep);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
