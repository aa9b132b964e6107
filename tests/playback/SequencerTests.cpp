/*
 * Drives the processor through PlaybackHarness and checks the MIDI it emits against the voiced
 * chords in pendingProgression. Each test sets processor fields, calls setPlaying, then calls run
 * for a number of samples. The harness device logs every event with its sample position, and
 * chordStarts and notesAt read chord boundaries and sounding notes back from that log. Actions
 * such as roll, jumpToChord, revoice, freeze and panicRequested are set between runs, or from
 * run's per-block callback, to check when playback picks them up.
 */
#include "helpers/PlaybackHarness.h"

#include <gtest/gtest.h>

namespace
{
constexpr juce::int64 beat90 = 29400; // samples per beat at 90 bpm, 44.1 kHz
// One bar of four beats is 117600 samples, which is one chord at the default tempo and one bar per
// chord.
constexpr juce::int64 bar90 = 4 * beat90;

// Reads the voiced chord at index from the published progression, so the expectations follow
// whatever the current series voices to.
std::vector<int> voicedNotes (const ChordsProcessor& processor, size_t index)
{
    return PlaybackHarness::notesOf (processor.pendingProgression[index]);
}
} // namespace

TEST (Sequencer, ChordStartsAreSampleAccurateForAnyBlockSize)
{
    // The expected lengths encode clamping: 10 bpm plays as 30 (88200-sample beats), 500 as 300
    // (8820), 0 bars as 1, and 7 bars as 4, since 16 beats of 22050 samples at 120 bpm make 4
    // bars.
    const struct
    {
        int blockSize;
        float bpm;
        int bars;
        juce::int64 chordLength;
    } cases[] = {
        { 512, 90.0f, 1, bar90 },       { 64, 90.0f, 1, bar90 },
        { 1000, 90.0f, 2, 2 * bar90 },  { 333, 10.0f, 1, 4 * 88200 },
        { 4096, 500.0f, 1, 4 * 8820 },  { 512, 90.0f, 0, bar90 },
        { 512, 120.0f, 7, 16 * 22050 },
    };

    for (const auto& c : cases)
    {
        PlaybackHarness h (c.blockSize);
        h.processor.bpm = c.bpm;
        h.processor.barsPerChord = c.bars;
        h.processor.setPlaying (true);

        // Six chord lengths cover a wrap of the four-chord series, so the last two starts replay
        // chords 0 and 1.
        h.run (6 * c.chordLength);

        const auto starts = h.chordStarts();
        ASSERT_EQ (starts.size(), 6u) << c.blockSize;

        for (size_t i = 0; i < starts.size(); ++i)
        {
            // Starts must be exact multiples of the chord length whatever the block size; for
            // example, 333-sample blocks still put the second chord on sample 352800.
            EXPECT_EQ (starts[i], (juce::int64) i * c.chordLength)
                << c.blockSize << " bpm " << c.bpm;
            EXPECT_EQ (h.notesAt (starts[i]), voicedNotes (h.processor, i % 4));
        }
    }
}

TEST (Sequencer, NoteOffsPrecedeNoteOnsAtEachChange)
{
    PlaybackHarness h;
    h.processor.setPlaying (true);
    h.run (2 * bar90 + 10);

    const auto& events = h.device->events;
    // The first event at the first chord boundary; from there the note-offs of chord 0 must come
    // first, in voicing order, before any note-on.
    const auto firstOn =
        std::find_if (events.begin(), events.end(), [] (auto& e) { return e.sample == bar90; });
    ASSERT_NE (firstOn, events.end());

    const auto previous = voicedNotes (h.processor, 0);
    for (size_t i = 0; i < previous.size(); ++i)
    {
        EXPECT_TRUE (firstOn[(long) i].isNoteOff());
        EXPECT_EQ (firstOn[(long) i].data1, previous[i]);
    }

    for (const auto& e : events)
    {
        // Every event goes out on MIDI channel 1, and every note-on uses the default velocity 91.
        EXPECT_EQ (e.status & 0x0f, 0) << "channel 1 only";

        if (e.isNoteOn())
        {
            EXPECT_EQ (e.data2, 91);
        }
    }
}

TEST (Sequencer, PublishesTheSoundingChordAndNotes)
{
    PlaybackHarness h;
    // Before playback nothing is sounding, which is published as index -1.
    EXPECT_EQ (h.processor.currentChordIndex.load(), -1);

    h.processor.setPlaying (true);
    h.run (bar90 + bar90 / 2);

    EXPECT_EQ (h.processor.currentChordIndex.load(), 1);
    EXPECT_NEAR (h.processor.chordProgress.load(), 0.5f, 0.01f);

    // Notes below 64 set bit note in the low mask and the rest set bit note - 64 in the high mask;
    // for example, note 70 sets bit 6 of the high mask.
    juce::uint64 low = 0, high = 0;
    for (auto note : voicedNotes (h.processor, 1))
        (note < 64 ? low : high) |= juce::uint64 (1) << (note % 64);

    EXPECT_EQ (h.processor.soundingMaskLow.load(), low);
    EXPECT_EQ (h.processor.soundingMaskHigh.load(), high);

    // Stopping clears all published state and ends the log with an all-notes-off.
    h.processor.setPlaying (false);
    h.run (512);

    EXPECT_EQ (h.processor.currentChordIndex.load(), -1);
    EXPECT_EQ (h.processor.chordProgress.load(), 0.0f);
    EXPECT_EQ (h.processor.soundingMaskLow.load() | h.processor.soundingMaskHigh.load(), 0u);
    ASSERT_FALSE (h.device->events.empty());
    EXPECT_TRUE (h.device->events.back().isAllNotesOff());
}

TEST (Sequencer, QueuedRollSoundsAtTheNextChordStart)
{
    PlaybackHarness h;
    h.processor.setPlaying (true);
    h.run (bar90 + 1000);

    // While playing, a roll is queued but voiced at once, so pending index 0 already holds the
    // rolled first chord.
    h.processor.roll();
    EXPECT_TRUE (h.processor.rollQueued.load());
    const auto rolled = voicedNotes (h.processor, 0);

    // Crosses the boundary at 2 * bar90, where the queued series takes over from its first chord
    // instead of going on to chord 2.
    h.run (bar90);

    EXPECT_FALSE (h.processor.rollQueued.load());
    EXPECT_EQ (h.chordStarts().back(), 2 * bar90);
    EXPECT_EQ (h.notesAt (2 * bar90), rolled);
    EXPECT_EQ (h.processor.currentChordIndex.load(), 0);
}

TEST (Sequencer, AutomaticRollsLandAtTheLoopWrap)
{
    for (int loops : { 1, 2 })
    {
        PlaybackHarness h;
        h.processor.autoRoll = true;
        h.processor.autoRollLoops = loops;
        h.processor.setPlaying (true);
        std::vector<juce::int64> rollsAt;
        std::vector<int> firstRolled;

        // Calls timerCallback once per block and records the position whenever rollCount moves.
        h.run (4 * bar90 * 3 + 10,
               [&]
               {
                   const auto before = h.processor.rollCount.load();
                   h.processor.timerCallback();

                   if (h.processor.rollCount.load() == before)
                       return;

                   if (rollsAt.empty())
                       firstRolled = voicedNotes (h.processor, 0);

                   rollsAt.push_back (h.position);
               });

        std::vector<juce::int64> expected;
        // A roll is expected as the last chord of every loops-th pass starts: bars 3, 7 and 11 for
        // one loop, and only bar 7 for two.
        for (int pass = loops; pass <= 3; pass += loops)
            expected.push_back ((4 * pass - 1) * bar90);

        ASSERT_EQ (rollsAt.size(), expected.size()) << loops;

        // Rolls are only seen once per block, so they may fall up to 512 samples from the chord
        // start.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR ((double) rollsAt[i], (double) expected[i], 512.0) << loops;

        // The first rolled series must sound exactly at the loop wrap after its roll.
        EXPECT_EQ (h.notesAt (4 * loops * bar90), firstRolled) << loops;
        EXPECT_FALSE (h.processor.rollQueued.load());
    }
}

TEST (Sequencer, JumpsFreezeAndPanic)
{
    PlaybackHarness h;

    // A jump made while stopped is dropped, not kept for later.
    h.processor.jumpToChord (2);
    h.run (512);
    EXPECT_TRUE (h.device->events.empty()) << "a jump while stopped does nothing";

    h.processor.setPlaying (true);
    h.run (bar90 / 2);
    // While playing, a jump changes chord at the next block instead of waiting for the boundary.
    h.processor.jumpToChord (2);
    const auto jumpAt = h.position;
    h.run (512);
    EXPECT_EQ (h.chordStarts().back(), jumpAt);
    EXPECT_EQ (h.notesAt (jumpAt), voicedNotes (h.processor, 2));

    // An index past the end goes to the last chord, index 3.
    h.processor.jumpToChord (99);
    const auto lastAt = h.position;
    h.run (512);
    EXPECT_EQ (h.notesAt (lastAt), voicedNotes (h.processor, 3));

    // Frozen: nothing advances, and a jump waits for the thaw.
    h.processor.freeze = true;
    const auto events = h.device->events.size();
    h.processor.jumpToChord (1);
    h.run (2 * bar90);
    EXPECT_EQ (h.device->events.size(), events);
    EXPECT_EQ (h.processor.currentChordIndex.load(), 3);

    h.processor.freeze = false;
    const auto thawAt = h.position;
    h.run (512);
    EXPECT_EQ (h.notesAt (thawAt), voicedNotes (h.processor, 1));

    // Panic sends an all-notes-off at once and clears the masks but keeps chord timing: the next
    // change still comes one bar after the thaw, to chord 2.
    h.processor.panicRequested = true;
    const auto panicAt = h.position;
    h.run (512);
    const auto panicEvents = h.filter ([&] (auto& e) { return e.sample == panicAt; });
    ASSERT_FALSE (panicEvents.empty());
    EXPECT_TRUE (panicEvents.back().isAllNotesOff());
    EXPECT_EQ (h.processor.soundingMaskLow.load() | h.processor.soundingMaskHigh.load(), 0u);

    h.run (bar90);
    EXPECT_EQ (h.notesAt (thawAt + bar90), voicedNotes (h.processor, 2));
}

TEST (Sequencer, EmptyProgressionWaitsForAPendingOne)
{
    PlaybackHarness h;
    {
        // pendingProgression is shared with playback under pendingLock.
        const GuardedLock::ScopedLock sl (h.processor.pendingLock);
        h.processor.pendingProgression.clear();
    }

    h.processor.setPlaying (true);
    h.run (2048);
    EXPECT_EQ (h.processor.currentChordIndex.load(), -1);
    EXPECT_TRUE (h.device->events.empty());

    // revoice publishes a progression, and playback starts it at the next block.
    h.processor.revoice();
    const auto startAt = h.position;
    h.run (512);
    EXPECT_EQ (h.chordStarts().front(), startAt);
}

TEST (Sequencer, BusyLockKeepsTheOldProgression)
{
    PlaybackHarness h;
    h.processor.setPlaying (true);
    h.run (512);
    const auto first = voicedNotes (h.processor, 1);
    h.processor.roll();

    // A second thread holds pendingLock through a whole bar.
    std::atomic<bool> locked { false }, release { false };
    std::thread holder (
        [&]
        {
            const GuardedLock::ScopedLock sl (h.processor.pendingLock);
            locked = true;
            while (! release)
                std::this_thread::yield();
        });

    while (! locked)
        std::this_thread::yield();

    h.run (bar90);
    release = true;
    holder.join();

    // Playback does not wait on the busy lock: the roll stays queued and chord 1 of the old
    // progression sounds at the boundary.
    EXPECT_TRUE (h.processor.rollQueued.load());
    EXPECT_EQ (h.notesAt (bar90), first);
}
