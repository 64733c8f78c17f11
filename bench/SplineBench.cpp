#include "host/headless/Allocations.h"
#include "support/TestWorld.h"
#include "track/pieces/TrackBase.h"
#include "track/pieces/splines/BakedSplineFactory.h"

#include <benchmark/benchmark.h>

namespace grumm {
namespace {

// Times `step`, which is given distances that jump about in 0..length, and counts what it allocates.
void Measure(benchmark::State& state, float length, auto step)
{
    float distance = 0;
    const auto before = AllocationCount();
    for (auto _ : state) {
        distance += length * 0.381966f;
        distance -= distance > length ? length : 0;
        benchmark::DoNotOptimize(step(distance));
    }
    state.counters["allocations"] = {static_cast<double>(AllocationCount() - before),
                                     benchmark::Counter::kAvgIterations};
}

// A line when the argument is 0, and else a curve of 400 samples that sways by that many metres.
BakedSplinePtr Sample(const benchmark::State& state)
{
    std::vector<Vec3> points;
    for (float z = 0; z <= 200; z += 10)
        points.emplace_back(static_cast<float>(state.range(0)) * std::sin(z / 20), 0, z);
    return BakedSplineFactory::Create(points, {}, 20);
}

void PositionByDistance(benchmark::State& state)
{
    const BakedSplinePtr spline = Sample(state);
    Measure(state, spline->Length(), [&](float at) { return spline->InterpolateFast(spline->DistanceToTF(at)); });
}
BENCHMARK(PositionByDistance)->Arg(0)->Arg(8);

void PoseByDistance(benchmark::State& state)
{
    const BakedSplinePtr spline = Sample(state);
    Measure(state, spline->Length(), [&](float at) { return spline->GetPoseFast(spline->DistanceToTF(at)); });
}
BENCHMARK(PoseByDistance)->Arg(0)->Arg(8);

Ref<TrackBase> BuiltPiece()
{
    const Ref<TrackBase> piece =
        Instantiate(Resources::Load<SceneObject>("Pieces/Straight"))->GetComponent<TrackBase>();
    piece->BuildInstance();
    return piece;
}

void NearestLane(benchmark::State& state)
{
    TestWorld test;
    const Ref<TrackBase> piece = BuiltPiece();
    Measure(state, 100, [&](float z) { return piece->FindClosestPointOnLanes({1, 0, z}).tf; });
}
BENCHMARK(NearestLane);

// What laying a pooled piece costs, with the baking that follows.
void MovePiece(benchmark::State& state)
{
    TestWorld test;
    const Ref<TrackBase> piece = BuiltPiece();
    Measure(state, 10'000, [&](float z) {
        piece->GetTransform().SetPosition({0, 0, z});
        piece->OnTrackMoveCompleted();
        return piece->FindClosestPointOnLanes(kZero).tf;
    });
}
BENCHMARK(MovePiece);

// What one more node of a pool costs.
void BuildPiece(benchmark::State& state)
{
    TestWorld test;
    for (auto _ : state) {
        DestroyNow(BuiltPiece()->GetObject());
        test.RunFrames();
    }
}
BENCHMARK(BuildPiece);

}  // namespace
}  // namespace grumm

BENCHMARK_MAIN();
