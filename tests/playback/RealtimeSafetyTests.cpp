/*
 * Stress-tests that ChordsProcessor's audio path neither allocates nor blocks on a lock while the
 * message thread keeps changing its state. runConcurrently plays blocks on a separate thread and
 * arms the probes after 8 warm-up blocks. It counts allocations with ScopedAllocationCounter and
 * blocking lock entries with GuardedLock's static counter. Meanwhile this thread applies 400
 * changes from exerciseEverything, waiting for at least one block after each. The last test checks
 * that both probes register what they count.
 */
#include "helpers/AllocationCounter.h"
#include "helpers/PlaybackHarness.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct AudioThreadReport
{
    int allocations = 0;
    int blockingLocks = 0;
    int blocks = 0;
};

/** Plays blocks on a thread of its own while `messageThreadWork` runs on this one, and reports what
    the audio thread allocated or waited for once past its warm-up blocks. */
AudioThreadReport runConcurrently (PlaybackHarness& h,
                                   const std::function<void (int)>& messageThreadWork)
{
    // counting tells the message thread the probes are armed, and done ends the audio loop.
    std::atomic<bool> done { false }, counting { false };
    std::atomic<int> blocks { 0 };
    AudioThreadReport report;

    std::thread audio (
        [&]
        {
            // These first 8 blocks run before the probes are armed, so nothing they allocate or
            // lock is counted.
            for (int i = 0; i < 8; ++i)
                h.processBlock (h.blockSize);

            const auto locksBefore = GuardedLock::blockingEntries();
            // Created on the audio thread, because allocation counts are kept per thread.
            const ScopedAllocationCounter counter;
            counting = true;

            while (! done)
            {
                h.processBlock (h.blockSize);
                ++blocks;
            }

            // report is written by the audio thread and read only after join, which orders the two
            // accesses.
            report.blocks = blocks;

            report.allocations = counter.getCount();
            report.blockingLocks = GuardedLock::blockingEntries() - locksBefore;
        });

    while (! counting)
        std::this_thread::yield();

    // Each change meets at least one block, so the two threads really interleave.
    for (int step = 0; step < 400; ++step)
    {
        messageThreadWork (step);

        // blocks is read once into seen, then polled until the audio thread finishes at least one
        // more block.
        for (const auto seen = blocks.load(); blocks == seen;)
            std::this_thread::yield();
    }

    done = true;
    audio.join();
    return report;
}

void exerciseEverything (ChordsProcessor& p, int step)
{
    // Twelve kinds of change in rotation, with the step also varying arguments: step 3 selects the
    // recorder, but step 15 picks the pluck sound since 15 % 24 is 15.
    switch (step % 12)
    {
        case 0:
            p.roll();
            break;
        case 1:
            p.jumpToChord (step % 5);
            break;
        case 2:
            p.panicRequested = true;
            break;
        case 3:
            p.setOutput (step % 24 == 3 ? "recorder" : "synth:pluck");
            break;
        case 4:
            p.setSeriesLength (1 + step % 8);
            break;
        case 5:
            p.freeze = ! p.freeze;
            break;
        case 6:
            p.metronome = ! p.metronome;
            break;
        case 7:
            p.setOutput (step % 24 == 7 ? "synth:strings" : "synth");
            break;
        case 8:
            p.octaves = 1 + step % 7;
            p.revoice();
            break;
        case 9:
            // Stops only on steps 9, 45, 81 and so on, where step % 36 is 9; other case-9 steps
            // such as 21 and 33 play.
            p.setPlaying (step % 36 != 9);
            break;
        case 10:
            p.autoRoll = true;
            // timerCallback is called directly on the message thread with autoRoll on.
            p.timerCallback();
            break;
        default:
            p.recallHistory (0);
            break;
    }
}
/** The audio thread ran, never waited for a lock and, where malloc can be counted, never
    allocated. */
void expectRealtimeSafe (const AudioThreadReport& report)
{
    EXPECT_GT (report.blocks, 0);
    EXPECT_EQ (report.blockingLocks, 0);

    // Allocations are asserted only where the counting malloc is compiled in.
    if (ScopedAllocationCounter::isAvailable())
    {
        EXPECT_EQ (report.allocations, 0);
    }
}
} // namespace

TEST (RealtimeSafety, AudioThreadNeverAllocatesOrWaitsStandalone)
{
    PlaybackHarness h (256);
    h.processor.bpm = 300.0f; // many chord changes in a short run
    h.processor.setPlaying (true);

    const auto report =
        runConcurrently (h, [&] (int step) { exerciseEverything (h.processor, step); });

    expectRealtimeSafe (report);
}

TEST (RealtimeSafety, AudioThreadNeverAllocatesOrWaitsHosted)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    PlaybackHarness h (256);
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    struct RunningHost final : juce::AudioPlayHead
    {
        // Reports playing at 240 bpm with ppq growing by 0.05 per query, so the processor follows
        // a host transport.
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (240.0);
            ppq += 0.05;
            info.setPpqPosition (ppq);
            return info;
        }

        mutable double ppq = 0.0; // audio thread only
    } head;

    h.processor.setPlayHead (&head);

    const auto report =
        runConcurrently (h, [&] (int step) { exerciseEverything (h.processor, step); });

    expectRealtimeSafe (report);
}

TEST (RealtimeSafety, TheProbesSeeWhatTheyCount)
{
    GuardedLock lock;
    const auto locksBefore = GuardedLock::blockingEntries();
    {
        // A try-lock is not a blocking entry, while a scoped lock counts once even when
        // uncontended.
        const GuardedLock::ScopedTryLock stl (lock);
    }
    EXPECT_EQ (GuardedLock::blockingEntries(), locksBefore);
    {
        const GuardedLock::ScopedLock sl (lock);
    }
    EXPECT_EQ (GuardedLock::blockingEntries(), locksBefore + 1);

    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "sanitizer builds bring their own allocator";

    const ScopedAllocationCounter counter;
    juce::MidiBuffer grown;
    grown.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 0);
    auto boxed = std::make_unique<int> (1);
    // The MidiBuffer's first event and make_unique each reach malloc, so at least 2.
    EXPECT_GE (counter.getCount(), 2);
}
