/*
 * Turns each row of a table into a run of random cycles and one log line. A cycle feeds the same
 * two random floats to a float function and, through ToFixed, to its fixed-point counterpart, then
 * takes the absolute difference of the results in plain units. Run counts the differences above
 * the row's tolerance and logs the verdict with the spread. OnFrame runs the whole table within
 * one frame when its flag is set.
 */
#include "base/math/FxMathTest.h"

#include "base/math/FxMath.h"
#include "engine/math/Random.h"

namespace grumm {

namespace {

using namespace FxMath;

struct TestInstance {
    std::string_view name;
    int cycles;
    float minInput;
    float maxInput;
    float tolerance;
    float (*target)(float x, float y);
    int (*result)(int x, int y);
};

constexpr float kMax = MaxValueFloat;
// The square of this is about 524286.05, just below MaxValueFloat, so no product of two inputs
// leaves the format.
constexpr float kLargestFactor = 724.076f;
constexpr float kThreePi = 9.424778f;
// Generic, so that it converts to both function pointer types of a row: the conversion itself is
// then the operation under test.
constexpr auto kFirst = [](auto x, auto) { return x; };

// clang-format off
constexpr TestInstance kTests[] = {
    {"FloatConversion", 1000, -kMax, kMax, 0.0002f, kFirst, kFirst},
    {"MinValueFloat", 1, -kMax, -kMax, 0.0002f, kFirst, kFirst},
    {"MaxValueFloat", 1, kMax, kMax, 0.0002f, kFirst, kFirst},
    {"Mul", 1000, -kLargestFactor, kLargestFactor, 0.2f, [](float x, float y) { return x * y; }, Mul},
    {"Div", 1000, -kMax, kMax, 0.2f, [](float x, float y) { return x / y; }, Div},
    {"Sqrt", 1000, 0, kMax, 0.02f, [](float x, float) { return std::sqrt(x); }, [](int x, int) { return Sqrt(x); }},
    {"Sin", 1000, -kThreePi, kThreePi, 0.15f,
     [](float x, float) { return std::sin(x); }, [](int x, int) { return Sin(x); }},
    {"Cos", 1000, -kThreePi, kThreePi, 0.15f,
     [](float x, float) { return std::cos(x); }, [](int x, int) { return Cos(x); }},
    {"Asin", 1000, -1, 1, 0.1f, [](float x, float) { return std::asin(x); }, [](int x, int) { return Asin(x); }},
    {"Atan", 1000, -1, 1, 0.1f, [](float x, float) { return std::atan(x); }, [](int x, int) { return Atan(x); }},
    {"Atan2", 1000, -kMax, kMax, 0.1f,
     [](float x, float y) { return std::atan2(y, x); }, [](int x, int y) { return Atan2(y, x); }},
};
// clang-format on

float ErrorOfCycle(const TestInstance& test)
{
    const float x = Random::Range(test.minInput, test.maxInput);
    const float y = Random::Range(test.minInput, test.maxInput);
    const float target = Clamp(test.target(x, y), MinValueFloat, MaxValueFloat);
    try {
        return std::abs(ToFloat(test.result(ToFixed(x), ToFixed(y))) - target);
    } catch (const std::domain_error&) {
        // Infinity is above every tolerance in the table, so the cycle counts as a failure. It
        // also makes the average, the maximum and the total infinite.
        return kInfinity;  // the square of a steep slope has wrapped
    }
}

void Run(const TestInstance& test)
{
    // A row needs at least one cycle, as minmax needs an element and the average divides by the
    // count.
    std::vector<float> errors(test.cycles);
    std::ranges::generate(errors, [&] { return ErrorOfCycle(test); });
    const auto failures = std::ranges::count_if(errors, [&](float error) { return error > test.tolerance; });
    const auto [least, most] = std::ranges::minmax(errors);
    const float total = std::accumulate(errors.begin(), errors.end(), 0.0f);
    Log::Info(Format("{0} Test '{1}'  Failure rate: {2}/{3} average error: {4} minError: {5} maxError: {6} "
                     "errorRange: {7} total error: {8}",
                     failures == 0 ? "Passed" : "FAILED", test.name, failures, test.cycles,
                     total / static_cast<float>(test.cycles), least, most, most - least, total));
}

}  // namespace

DESCRIBE(FxMathTest)
{
    FIELD(execute);
}

void FxMathTest::OnFrame()
{
    // The flag is cleared before the tests start, so setting it once gives one run.
    if (std::exchange(execute, false))
        std::ranges::for_each(kTests, Run);
}

}  // namespace grumm
