#pragma once

#include "services/metrics/MetricsManager.h"

#include <deque>

namespace grumm {

// Where analytics events end. It remembers the latest; nothing leaves the machine.
class AnalyticsSink {
public:
    struct CustomEvent {
        std::string name;
        MetricsParameters parameters;
    };

    static void Send(CustomEvent event);
    // The oldest first.
    static const std::deque<CustomEvent>& Recent();
};

}  // namespace grumm
