/*
 * Replaces the C allocation functions with versions that bump a per-thread count before forwarding
 * to glibc's internal ones, so ScopedAllocationCounter can measure allocations. The count rises
 * only while at least one counter is alive on the same thread. Sanitizer builds compile the
 * replacements out, and isAvailable then returns false.
 */
#include "helpers/AllocationCounter.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DORVAN_COUNT_ALLOCATIONS 0
#else
#define DORVAN_COUNT_ALLOCATIONS 1
#endif

namespace
{
// Per-thread and never reset, so other threads never show up and each counter works from a
// difference.
thread_local int allocations = 0;
// Nesting depth of live counters on this thread; with two nested counters an allocation still adds
// one, not two.
thread_local int activeCounters = 0;

[[maybe_unused]] void noteAllocation() noexcept
{
    if (activeCounters > 0)
        ++allocations;
}
} // namespace

#if DORVAN_COUNT_ALLOCATIONS
// glibc's own entry points; operator new and JUCE's HeapBlock both end up in malloc.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }
}
#endif

// getCount reports growth since this snapshot, e.g. allocations at 5 here and 8 later gives 3.
ScopedAllocationCounter::ScopedAllocationCounter()
    : startCount (allocations)
{
    ++activeCounters;
}

ScopedAllocationCounter::~ScopedAllocationCounter() { --activeCounters; }

int ScopedAllocationCounter::getCount() const noexcept { return allocations - startCount; }

bool ScopedAllocationCounter::isAvailable() noexcept { return DORVAN_COUNT_ALLOCATIONS != 0; }
