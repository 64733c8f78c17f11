#pragma once

#include <cstdint>

namespace grumm::sim {

// A digest of the running game, equal in two runs that went the same way. It covers the name and the exact pose of
// every active object, which takes in the hero and the track.
uint64_t HashState();

}  // namespace grumm::sim
