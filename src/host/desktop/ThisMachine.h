#pragma once

#include "engine/device/DeviceInfo.h"

namespace engine {

// Needs the window's graphics context.
DeviceInfo DescribeThisMachine();

}  // namespace engine
