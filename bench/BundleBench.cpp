#include "engine/assets/ZipArchive.h"

#include "support/ZipBytes.h"

#include <benchmark/benchmark.h>
#include <map>
#include <random>

namespace engine {
namespace {

// About what a theme's bundle holds: thirty models of a few hundred kilobytes, as floats that deflate to a third.
std::string ThemeSizedArchive()
{
    std::mt19937 random(7);
    std::vector<std::string> files(30);
    for (std::string& file : files) {
        std::vector<float> numbers(40'000);
        for (float& number : numbers)
            number = float(random() % 64) * 0.25f;
        file.assign(reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(float));
    }
    std::map<std::string, std::string> named;
    for (size_t i = 0; i < files.size(); ++i)
        named.emplace("Shapes/Scenery" + std::to_string(i) + ".glb", std::move(files[i]));
    return ZipBytes(named, Zipping::Deflated);
}

// All at once, as a frame did before bundles were unpacked over several.
void UnpackWhole(benchmark::State& state)
{
    const std::string archive = ThemeSizedArchive();
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenZipArchive(archive));
}
BENCHMARK(UnpackWhole)->Unit(benchmark::kMillisecond);

// Step by step, with the budget of a frame: a step is what a frame of the run pays.
void UnpackInSteps(benchmark::State& state)
{
    const std::string archive = ThemeSizedArchive();
    double steps = 0;
    for (auto _ : state) {
        ZipUnpacking unpacking(archive);
        for (bool more = true; more; ++steps)
            more = unpacking.Step(uint64_t(state.range(0)) << 10);
        benchmark::DoNotOptimize(unpacking.Take());
    }
    state.counters["steps"] = {steps, benchmark::Counter::kAvgIterations};
    state.counters["a_step"] = {steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert};
}
BENCHMARK(UnpackInSteps)->ArgName("kB")->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
