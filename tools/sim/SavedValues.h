#pragma once

#include "Prelude.h"
#include "engine/device/DeviceStore.h"

namespace grumm::sim {

// The device store's values as JSON that compares exactly: each is a text such as "int 5", "float 0x1.8p+1" or
// "text Grumm".
Json DescribeValues(const DeviceStore::Values& values);

// Written just before the driver is killed:
//     {"in_store": true, "saved": {...}, "saving": {...}}
// `saved` is what the last finished save left on the disk. When the kill falls inside a save of the store, that save
// may have landed whole instead, and `saving` is what it held.
void WriteLastWords(const std::string& path, const DeviceStore& store, bool inStore);

}  // namespace grumm::sim
