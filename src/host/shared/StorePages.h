#pragma once

#include "engine/device/DeviceStore.h"

#include <cstddef>
#include <string>

namespace engine {

// The rows of a damaged device store file, read from its pages one at a time on their own, so that a damaged page
// costs only what it holds: neither the table's interior pages, nor the file's header, whose page size and list of
// free pages are believed only where the pages bear them out, nor another row's chain of long-value pages are needed
// to read a row. The newest pages are taken from the journal beside the file when
// it checks. A row is taken only when it reads whole, is a text key with a value of a kind that the store writes, and
// is not contradicted by another copy of the same standing: rows reached from the table's root stand above those
// found elsewhere, and pages that the file lists as free are left out.
//
// The work and the memory are bounded whatever the file's size: at most `kMostBytesRead` of the file and its journal
// are read, a page at a time, and pages past `kMostSpan` are never looked at.
class StorePages {
public:
    static constexpr size_t kMostSpan = size_t(32) << 20;
    static constexpr size_t kMostBytesRead = size_t(96) << 20;
    // The longest row taken, and the most taken in all.
    static constexpr size_t kMostRowBytes = size_t(8) << 20;
    static constexpr size_t kMostKeptBytes = size_t(16) << 20;

    static DeviceStore::Values Salvage(const std::string& path);
    // True when a long value of the table ends on a blank page: a page wiped there reads to SQLite as the end of the
    // value, whatever it held, where a page wiped anywhere else in the file is found to be damage.
    static bool EndsOnABlankPage(const std::string& path);
};

}  // namespace engine
