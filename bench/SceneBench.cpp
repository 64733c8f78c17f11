/*
 * Times the scene's own overhead: a frame over many objects, active or not, and the copying and
 * destroying of a small tree. Ticker is the component both use, as a cheap frame hook and as a
 * holder of a reference.
 */
#include "host/headless/Allocations.h"
#include "support/TestWorld.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

class Ticker : public Component {
    TYPE(Ticker, Component);

public:
    // In the copying benchmark it points at the top of the tree, so each copy has references
    // within itself to deal with.
    Ref<Transform> m_Target;
    int m_Ticks = 0;

private:
    void OnFrame() override { ++m_Ticks; }
};

DESCRIBE(Ticker)
{
    FIELD(m_Target);
    FIELD(m_Ticks);
}

// 10,000 objects, of which 1,000 have a frame hook.
void Frame(benchmark::State& state)
{
    TestWorld test;
    const Ref<SceneObject> top = SceneObject::Create("Top");
    // Switches the whole tree through its top; the objects created below hang under it.
    top->SetActive(state.range(0) != 0);
    for (int i = 0; i < 10'000; ++i) {
        const Ref<SceneObject> object = SceneObject::Create("Object", top->GetTransform());
        if (i % 10 == 0)
            object->AddComponent<Ticker>();
    }
    // Lets new objects settle, so their first frames count neither as time nor as allocations.
    test.RunFrames(2);

    const uint64_t before = AllocationCount();
    for (auto _ : state)
        test.RunFrames();
    const auto allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
}
BENCHMARK(Frame)->ArgName("active")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The destruction of the copy is counted too.
void CopyTwentyObjects(benchmark::State& state)
{
    TestWorld test;
    const Ref<SceneObject> original = SceneObject::CreateTemplate("Top");
    // Starts at 1 because the top is itself one of the twenty.
    for (int i = 1; i < 20; ++i)
        SceneObject::Create("Part", original->GetTransform())->AddComponent<Ticker>()->m_Target =
            original->GetTransform();

    for (auto _ : state) {
        Destroy(Instantiate(original));
        test.RunFrames();
    }
}
BENCHMARK(CopyTwentyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
