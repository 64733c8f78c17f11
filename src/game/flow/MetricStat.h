#pragma once

#include "services/metrics/MetricsManager.h"

namespace grumm {

// A named counter that becomes one parameter of an analytics event.
template <class T>
class MetricStat {
public:
    explicit MetricStat(std::string name) : m_Name(std::move(name)) {}

    void Reset() { m_Value = 0; }
    void Increment(T value) { m_Value += value; }
    void Decrement(T value) { m_Value -= value; }
    // Adds the value, cut to a whole number.
    void Metric(MetricsParameters& parameters) const { parameters[m_Name] = std::to_string(TruncateToLong(m_Value)); }

    std::string m_Name;
    T m_Value = 0;
};

class MetricStatFloat : public MetricStat<float> {
    using MetricStat::MetricStat;
};

class MetricStatInt : public MetricStat<int> {
    using MetricStat::MetricStat;
};

}  // namespace grumm
