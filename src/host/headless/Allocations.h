#pragma once

#include <cstdint>

namespace engine {

// How often this thread has called `new`, in any program built on the headless host. Compare two readings.
uint64_t AllocationCount();

}  // namespace engine
