/*
 * Times one round of an AssetPool, for a small and a large pool, and counts the allocations of a
 * round. The two sizes show whether the cost grows with the pool.
 */
#include "bundles/pools/AssetPool.h"
#include "host/headless/Allocations.h"
#include "support/TestWorld.h"

#include <benchmark/benchmark.h>

namespace grumm {
namespace {

// An instance is taken, shown and returned, as on the track.
void TakeAndReturn(benchmark::State& state)
{
    TestWorld test;
    const Ref<SceneObject> coin = test.MakeTemplate("children: {Face: {}, Glint: {}}", "Coin");
    AssetPool pool(coin, static_cast<int>(state.range(0)), SceneObject::Create("Pool")->GetTransform(), false);
    pool.UpdateInstanceCountImmediately();

    // Read only once the pool is set up, so that the counter holds just what the rounds themselves
    // allocate.
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        const AssetTokenPtr token = pool.Take();
        token->AssetSceneObject()->SetActive(true);
        token->Return();
    }
    const auto allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
}
BENCHMARK(TakeAndReturn)->ArgName("pool")->Arg(10)->Arg(10'000);

}  // namespace
}  // namespace grumm

BENCHMARK_MAIN();
