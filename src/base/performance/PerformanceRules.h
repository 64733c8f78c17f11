#pragma once

#include "base/performance/PerformanceLevel.h"

// How the device is measured against the detector's rules. What takes JSON throws for a value of the wrong kind.
namespace grumm::PerformanceRules {

// What the detector has worked out so far.
struct Findings {
    PerformanceLevel level;
    int yearClass;
};

// Whether the list names this device's board, in any case.
bool NamesThisDevice(const Json& devices);

// Whether all conditions of the map hold. These must be equal: PLATFORM, PERFORMANCE_LEVEL, PROCESSOR_TYPE,
// GRAPHIC_DEVICE_NAME and ANDROID_LOW_MEMORY. These are the least that will do: SCREEN_RESOLUTION ("1280x720"),
// GRAPHICS_MEMORY_SIZE, PROCESSOR_COUNT, ANDROID_YEAR_CLASS and ANDROID_API_LEVEL.
bool SpecsHold(const Json& specs, const Findings& findings);

PerformanceLevel ReadLevel(const Json& name);

// Rates the device by its memory.
int EstimateYearClass();

}  // namespace grumm::PerformanceRules
