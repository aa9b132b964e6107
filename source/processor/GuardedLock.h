#pragma once

#include <juce_core/juce_core.h>

/** A critical section that counts, per thread, how often a caller waited on it. The audio thread
    must only ever try it; tests read the count on that thread to prove it never waits. */
class GuardedLock
{
public:
    void enter() const noexcept
    {
        ++blockingEntries();
        lock.enter();
    }

    bool tryEnter() const noexcept { return lock.tryEnter(); }
    void exit() const noexcept { lock.exit(); }

    /** Blocking entries made by the calling thread, on any GuardedLock. */
    static int& blockingEntries() noexcept
    {
        static thread_local int count = 0;
        return count;
    }

    using ScopedLock = juce::GenericScopedLock<GuardedLock>;
    using ScopedTryLock = juce::GenericScopedTryLock<GuardedLock>;

private:
    juce::CriticalSection lock;
};
