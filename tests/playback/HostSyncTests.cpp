/*
 * Tests that ChordsProcessor follows a host transport reported through a fake AudioPlayHead.
 * HostedHarness builds the processor under a chosen wrapper type and plays 480-sample blocks at 48
 * kHz. It records every MIDI event the processor leaves in the block buffer. After each block it
 * advances the fake head's quarter-note position from the sample count. The cases cover bar-line
 * alignment, looping and stopping, a missing position, the built-in sound, and LV2 hosts whose
 * position is present only on some blocks.
 */
#include "processor/ChordsProcessor.h"

#include <gtest/gtest.h>

namespace
{
/** A host transport: playing at a tempo from a position in quarter notes. */
struct FakePlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        // An empty Optional models a host that gives no position for this block.
        if (! present)
            return {};

        PositionInfo info;
        info.setIsPlaying (isPlaying);
        info.setBpm (bpm);
        info.setTimeInSamples (timeInSamples);

        // With reportsBeats off, only sample time and tempo are reported, which the sample-time
        // test relies on.
        if (reportsBeats)
            info.setPpqPosition (ppq);

        return info;
    }

    bool present = true, isPlaying = false, reportsBeats = true;
    double bpm = 120.0, ppq = 0.0;
    juce::int64 timeInSamples = 0;
};

struct Event
{
    juce::int64 sample;
    juce::MidiMessage message;
};

struct HostedHarness
{
    explicit HostedHarness (
        juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
    {
        // The wrapper type applies to the next processor created, so it is set just around this
        // construction and reset at once.
        juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
        processor = std::make_unique<ChordsProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        processor->setPlayHead (&head);
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
    }

    /** Plays blocks with the host position following the samples played. */
    void run (juce::int64 samples)
    {
        for (juce::int64 done = 0; done < samples; done += blockSize)
        {
            // A note-on for note 1 on channel 5 goes in each block, so the tests can check that
            // host input never comes back out.
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (5, 1, (juce::uint8) 1),
                           0); // host input is dropped
            buffer.clear();
            processor->processBlock (buffer, midi);

            // Whatever the processor leaves in midi is its output, stamped with the absolute
            // sample of this block's start.
            for (const auto metadata : midi)
                events.push_back ({ position + metadata.samplePosition, metadata.getMessage() });

            position += blockSize;

            // Hosts derive the position from their sample count, so it does not drift.
            if (head.isPlaying)
            {
                // ppq is recomputed from the samples played since the start, not accumulated. At
                // 120 bpm and 48 kHz a beat is 24000 samples, so 50 blocks after a start at 6.0
                // gives 6.0 + 24000 / 24000 = 7.0.
                head.ppq =
                    startPpq + (double) (position - startPosition) / (sampleRate * 60.0 / head.bpm);
                head.timeInSamples += blockSize;
            }
            else
            {
                // While stopped the start point follows the position, so playing again resumes
                // counting from startPpq.
                startPosition = position;
            }
        }
    }

    std::vector<juce::int64> chordStarts() const
    {
        std::vector<juce::int64> starts;

        for (const auto& e : events)
            if (e.message.isNoteOn() && (starts.empty() || starts.back() != e.sample))
                starts.push_back (e.sample);

        return starts;
    }

    static constexpr double sampleRate = 48000.0;
    // 480 samples is 10 ms at 48 kHz, and 50 blocks make one beat at 120 bpm.
    static constexpr int blockSize = 480;
    FakePlayHead head;
    std::unique_ptr<ChordsProcessor> processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::int64 position = 0, startPosition = 0;
    double startPpq = 0.0;
    std::vector<Event> events;
};
} // namespace

TEST (HostSync, ChordsFollowTheHostsBarLines)
{
    HostedHarness h;
    h.head.isPlaying = true;
    // The bar lines at ppq 8 and 12 fall 2 and 6 beats into the run. The run ends at ppq 15, three
    // beats into the bar starting at 12, hence progress 0.75, and 15 / 4 rounded down gives the
    // expected index 3.
    h.head.ppq = h.startPpq = 6.0; // half-way through the second bar
    const auto samplesPerBeat = (juce::int64) (HostedHarness::sampleRate * 60.0 / h.head.bpm);

    h.run (9 * samplesPerBeat);

    EXPECT_TRUE (h.processor->playing.load());
    EXPECT_EQ (h.processor->bpm.load(), 120.0f);
    const auto starts = h.chordStarts();
    ASSERT_EQ (starts.size(), 3u);
    EXPECT_EQ (starts[0], 0);
    EXPECT_EQ (starts[1], 2 * samplesPerBeat);
    EXPECT_EQ (starts[2], 6 * samplesPerBeat);

    for (const auto& e : h.events)
    {
        EXPECT_EQ (e.message.getChannel(), 1);
        EXPECT_NE (e.message.getNoteNumber(), 1) << "host input is not passed through";
    }

    EXPECT_EQ (h.processor->currentChordIndex.load(), 3);
    EXPECT_NEAR (h.processor->chordProgress.load(), 0.75f, 0.01f);
}

TEST (HostSync, LoopsWrapAndStopSendsAllNotesOff)
{
    HostedHarness h;
    h.head.isPlaying = true;
    // Two chords of two bars each start every 8 beats and wrap after 16, so 33 beats hold starts
    // at 0, 8, 16, 24 and 32.
    h.processor->setSeriesLength (2);
    h.processor->barsPerChord = 2;
    const auto samplesPerBeat = (juce::int64) (HostedHarness::sampleRate * 60.0 / h.head.bpm);

    h.run (33 * samplesPerBeat);
    const auto starts = h.chordStarts();
    ASSERT_EQ (starts.size(), 5u);

    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ (starts[i], (juce::int64) i * 8 * samplesPerBeat);

    // On stop, the next block first releases the sounding notes, ends with all-notes-off and
    // resets the chord index to -1.
    h.head.isPlaying = false;
    h.events.clear();
    h.run (HostedHarness::blockSize);

    ASSERT_FALSE (h.events.empty());
    EXPECT_TRUE (h.events.front().message.isNoteOff());
    EXPECT_TRUE (h.events.back().message.isAllNotesOff());
    EXPECT_FALSE (h.processor->playing.load());
    EXPECT_EQ (h.processor->currentChordIndex.load(), -1);
}

TEST (HostSync, NoPositionMeansStoppedAndJumpsAreIgnored)
{
    HostedHarness h;
    // With no position the processor counts as stopped, overriding setPlaying (true), and outputs
    // nothing.
    h.head.present = false;
    h.processor->setPlaying (true);

    h.run (4 * HostedHarness::blockSize);
    EXPECT_FALSE (h.processor->playing.load());
    EXPECT_TRUE (h.events.empty());

    h.head.present = true;
    h.head.isPlaying = true;
    h.run (HostedHarness::blockSize);
    // While the host drives the transport the jump has no effect: one chord start and index 0.
    h.processor->jumpToChord (3);
    h.run (HostedHarness::blockSize);

    EXPECT_EQ (h.chordStarts().size(), 1u);
    EXPECT_EQ (h.processor->currentChordIndex.load(), 0);
}

TEST (HostSync, BuiltInSoundStillSendsMidiToTheHost)
{
    HostedHarness h;
    // Even with a built-in sound selected, chord notes still appear in the block's MIDI for the
    // host.
    h.processor->setOutput ("synth:sine");
    h.head.isPlaying = true;

    h.run (HostedHarness::blockSize);

    EXPECT_EQ (h.chordStarts().size(), 1u);
}

// LV2 hosts send their position only when the transport changes, and JUCE's LV2 wrapper reports
// it for that block alone: the loop must still follow the host's bar lines in between.
TEST (HostSync, Lv2PositionIsCarriedForwardBetweenTheHostsMessages)
{
    // Only the first block carries a position. The rest must be carried forward from it, keeping
    // the bar lines at 2 and 6 beats.
    HostedHarness h (juce::AudioProcessor::wrapperType_LV2);
    h.head.isPlaying = true;
    h.head.ppq = h.startPpq = 6.0;
    const auto samplesPerBeat = (juce::int64) (HostedHarness::sampleRate * 60.0 / h.head.bpm);

    h.run (HostedHarness::blockSize);
    h.head.present = false;
    h.run (9 * samplesPerBeat - HostedHarness::blockSize);

    const auto starts = h.chordStarts();
    ASSERT_EQ (starts.size(), 3u);
    EXPECT_EQ (starts[1], 2 * samplesPerBeat);
    EXPECT_EQ (starts[2], 6 * samplesPerBeat);
    EXPECT_EQ (h.processor->currentChordIndex.load(), 3);

    // The host's stop message stops the loop, and silence from the host keeps it stopped.
    h.head.present = true;
    h.head.isPlaying = false;
    h.events.clear();
    h.run (HostedHarness::blockSize);
    ASSERT_FALSE (h.events.empty());
    EXPECT_TRUE (h.events.back().message.isAllNotesOff());

    // After a stop, blocks without a position must not restart playback.
    h.head.present = false;
    h.events.clear();
    h.run (8 * HostedHarness::blockSize);
    EXPECT_TRUE (h.events.empty());
    EXPECT_FALSE (h.processor->playing.load());
}

TEST (HostSync, Lv2PositionWithoutBeatsIsTakenFromSampleTime)
{
    HostedHarness h (juce::AudioProcessor::wrapperType_LV2);
    const auto samplesPerBeat = (juce::int64) (HostedHarness::sampleRate * 60.0 / h.head.bpm);
    h.head.isPlaying = true;
    h.head.reportsBeats = false;
    // Three beats of sample time is ppq 3, so the bar lines at ppq 4 and 8 fall 1 and 5 beats into
    // the run.
    h.head.timeInSamples = 3 * samplesPerBeat;

    h.run (HostedHarness::blockSize);
    h.head.present = false;
    h.run (6 * samplesPerBeat);

    const auto starts = h.chordStarts();
    ASSERT_EQ (starts.size(), 3u);
    EXPECT_EQ (starts[1], samplesPerBeat);
    EXPECT_EQ (starts[2], 5 * samplesPerBeat);
}

TEST (HostSync, OtherFormatsStopWhenTheHostGivesNoPosition)
{
    HostedHarness h;
    h.head.isPlaying = true;
    h.run (HostedHarness::blockSize);
    ASSERT_TRUE (h.processor->playing.load());

    // Outside LV2 a missing position stops playback at once, and the block ends with
    // all-notes-off.
    h.head.present = false;
    h.run (HostedHarness::blockSize);
    EXPECT_FALSE (h.processor->playing.load());
    EXPECT_TRUE (h.events.back().message.isAllNotesOff());
}
