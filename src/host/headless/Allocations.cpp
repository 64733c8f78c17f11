#include "host/headless/Allocations.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
thread_local uint64_t s_Count = 0;
}

uint64_t engine::AllocationCount()
{
    return s_Count;
}

#ifdef __SANITIZE_ADDRESS__

// The sanitizer's own `new` must stay, for its checks. It reports every allocation here.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t)
{
    ++s_Count;
}

#else

// The standard library's other forms of `new` call these two, and its `delete` calls `free`.

void* operator new(size_t size)
{
    ++s_Count;
    if (void* memory = std::malloc(std::max<size_t>(size, 1)))
        return memory;
    throw std::bad_alloc();
}

void* operator new(size_t size, std::align_val_t alignment)
{
    ++s_Count;
    if (void* memory = nullptr; posix_memalign(&memory, std::max(size_t(alignment), sizeof memory), size) == 0)
        return memory;
    throw std::bad_alloc();
}

#endif
