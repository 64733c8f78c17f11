#pragma once

#include "engine/device/Shell.h"

namespace engine {

// The part of the shell that is the same with a window or without.
class PosixShell : public Shell {
public:
    void FillWithRandomBytes(std::span<uint8_t> bytes) override;
    MemoryUse MeasureMemory() const override;
};

}  // namespace engine
