#pragma once

#include "pack/source/Job.h"

namespace pack {

// Turns a layer's charts and lists into its template, and refuses one that would not show what it says.
// docs/track.md describes the source.
Node BuildLayer(Job& job, const Node& source);

}  // namespace pack
