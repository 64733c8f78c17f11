#pragma once

#include "pack/source/Node.h"

namespace pack {

// The rules of the mission manager's pools (Scenes/_Main/Missions.yaml) that no single field tells: each pool serves
// from its add threshold up to, but not at, its remove threshold, so the second lies above the first; and a mission's
// name is its identity in the player's saved progress, so no two missions share one. Throws at the first slip.
void CheckMissionPools(const Node& body);

}  // namespace pack
