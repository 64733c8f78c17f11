/*
 * Draws random bytes from the kernel and gathers the process's memory figures, all given in bytes.
 */
#include "host/shared/PosixShell.h"

#include <cerrno>
#include <fstream>
#include <malloc.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace engine {

void PosixShell::FillWithRandomBytes(std::span<uint8_t> bytes)
{
    while (!bytes.empty()) {
        // One call may fill only part of the span, so the loop goes on with the rest. A call that
        // a signal interrupts is repeated.
        const ssize_t count = getrandom(bytes.data(), bytes.size(), 0);
        if (count >= 0)
            bytes = bytes.subspan(size_t(count));
        else if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "The system gives no random bytes");
    }
}

MemoryUse PosixShell::MeasureMemory() const
{
    int64_t mappedPages = 0, residentPages = 0;
    // Both numbers are in pages, and stay zero if the file cannot be read.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const struct mallinfo2 heap = mallinfo2();

    // Large blocks that the heap maps on their own are not in arena or uordblks, so hblkhd is
    // added to both.
    return {.heapUsed = int64_t(heap.uordblks + heap.hblkhd),
            .heapSize = int64_t(heap.arena + heap.hblkhd),
            .resident = residentPages * sysconf(_SC_PAGESIZE),
            .peakResident = usage.ru_maxrss * 1024,
            .mapped = mappedPages * sysconf(_SC_PAGESIZE)};
}

}  // namespace engine
