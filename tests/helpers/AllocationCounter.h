#pragma once

/** Counts heap allocations (malloc, calloc, realloc, operator new) made by the calling thread
    while a scope is alive. The counting allocator lives in AllocationCounter.cpp and is linked
    into the unit tests only; sanitizer builds bring their own allocator, so there it is off. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    int getCount() const noexcept;

    /** False in sanitizer builds, where nothing is counted. */
    static bool isAvailable() noexcept;

private:
    int startCount;
};
