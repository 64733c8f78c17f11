#pragma once

#include "engine/core/Json.h"

#include <map>

namespace grumm::sim {

// The spread of a figure over many frames. It keeps counts of rounded values, so a long run does not make it grow.
class Distribution {
public:
    void Add(double value);
    // The smallest value that at least this share of the samples do not exceed, to three digits; 0 without samples.
    double Percentile(double share) const;
    // {"p50": ..., "p99": ..., "max": ...}
    engine::Json ToJson() const;

private:
    std::map<double, int64_t> m_CountByValue;
    int64_t m_Count = 0;
    double m_Max = 0;
};

}  // namespace grumm::sim
