#include "host/headless/HeadlessHost.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// What is resident and what the heap uses always lie within the address space that the process has taken.
TEST(MemoryUse, EveryFigureLiesWithinTheAddressSpace)
{
    HeadlessHost host;
    const std::vector<std::byte> block(std::size_t{8} << 20, std::byte{1});
    const MemoryUse use = host.shell.MeasureMemory();
    EXPECT_GT(use.resident, 0);
    EXPECT_GE(use.mapped, use.resident);
    EXPECT_GE(use.mapped, use.heapSize);
    EXPECT_GE(use.heapSize, use.heapUsed);
#ifndef __SANITIZE_ADDRESS__
    // The address checker brings an allocator of its own, of which the C library's heap figures know nothing.
    EXPECT_GE(use.heapUsed, std::int64_t(block.size()));
#endif
}

}  // namespace
}  // namespace engine
