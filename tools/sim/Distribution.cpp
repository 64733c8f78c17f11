/*
 * Counts samples by their value rounded to three digits, and finds a percentile by adding up the
 * counts from the smallest value.
 */
#include "sim/Distribution.h"

#include <cmath>

namespace grumm::sim {
namespace {

// 1234 gives exponent 1 and scale 10, so it becomes 1230. 0.01234 gives exponent -4 and scale
// 10000, so it becomes 0.0123.
double ToThreeDigits(double value)
{
    if (value <= 0)
        return 0;
    const double exponent = std::floor(std::log10(value)) - 2;
    const double scale = std::pow(10, std::abs(exponent));
    return exponent < 0 ? std::round(value * scale) / scale : std::round(value / scale) * scale;
}

}  // namespace

void Distribution::Add(double value)
{
    ++m_CountByValue[ToThreeDigits(value)];
    ++m_Count;
    m_Max = std::max(m_Max, value);
}

double Distribution::Percentile(double share) const
{
    int64_t reached = 0;
    for (const auto& [value, count] : m_CountByValue) {
        reached += count;
        // Rounding can lift a value above the largest sample: a lone 1239 is kept as 1240, and the
        // cap gives back 1239.
        if (double(reached) >= share * double(m_Count))
            return std::min(value, m_Max);
    }
    return 0;
}

engine::Json Distribution::ToJson() const
{
    return engine::Json::Object({{"p50", Percentile(0.5)}, {"p99", Percentile(0.99)}, {"max", m_Max}});
}

}  // namespace grumm::sim
