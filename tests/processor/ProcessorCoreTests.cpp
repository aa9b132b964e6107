/*
 * Exercises series handling without audio: rolling, pins, history, series length with its trimmed
 * chords, recall, and queued rolls while playing and when playback or auto-roll stops. Tests call
 * roll, togglePin, setSeriesLength, recallHistory, setPlaying, setAutoRoll and timerCallback, then
 * inspect series, history, soundingSeries and the queue flags directly. A fixed seed keeps the
 * rolls reproducible.
 */
#include "processor/ChordsProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct ProcessorCore : testing::Test
{
    // Seeding the processor's random source makes every roll in these tests repeatable.
    ProcessorCore() { processor.random.setSeed (42); }

    ChordsProcessor processor;
};

// Builds n chords cycling roots A to G, qualities 0 to 5 and sevenths 0 to 3, with no ninth, to
// serve as history or trimmed content of known length.
ChordSeries seriesOfLength (int n)
{
    ChordSeries s;

    for (int i = 0; i < n; ++i)
        s.push_back (
            { juce::String::charToString ((juce::juce_wchar) ('A' + i % 7)), i % 6, i % 4, false });

    return s;
}
} // namespace

TEST_F (ProcessorCore, NewProcessorHasOneRolledSeries)
{
    // A fresh processor has rolled once and already published its voicing for playback.
    ChordsProcessor fresh;

    EXPECT_EQ (fresh.series.size(), 4u);
    EXPECT_TRUE (fresh.history.empty());
    EXPECT_EQ (std::count (fresh.pinned.begin(), fresh.pinned.end(), true), 0);
    EXPECT_EQ (fresh.seriesVersion, 1);
    EXPECT_EQ (fresh.rollCount.load(), 1);
    EXPECT_EQ (fresh.getOutput(), "synth");
    EXPECT_TRUE (fresh.useBuiltInSynth.load());
    EXPECT_TRUE (fresh.pendingSwap.load());
    EXPECT_EQ (fresh.pendingProgression.size(), 4u);
}

TEST_F (ProcessorCore, HostedProcessorSendsMidiToTheHost)
{
    // The wrapper type is set only around construction and then reset, so later processors are
    // built as standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    ChordsProcessor hosted;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    EXPECT_FALSE (hosted.isStandalone());
    EXPECT_FALSE (hosted.useBuiltInSynth.load());
    EXPECT_EQ (hosted.getOutput(), "");

    hosted.setOutput ("synth:organ");
    EXPECT_EQ (hosted.getOutput(), "synth:organ");

    // An output that is neither empty nor a synth sound falls back to host MIDI, shown as an empty
    // output.
    hosted.setOutput ("some-device-id");
    EXPECT_FALSE (hosted.useBuiltInSynth.load());
    EXPECT_EQ (hosted.getOutput(), "");
}

TEST_F (ProcessorCore, RollWhileStoppedReplacesTheSeriesAtOnce)
{
    const auto before = processor.series;
    const auto version = processor.seriesVersion;

    // While stopped, a roll replaces the series at once: the old series goes to the front of
    // history and nothing is queued.
    processor.roll();

    EXPECT_NE (processor.series, before);
    EXPECT_FALSE (processor.rollQueued.load());
    EXPECT_TRUE (processor.soundingSeries.empty());
    ASSERT_EQ (processor.history.size(), 1u);
    EXPECT_EQ (processor.history.front(), before);
    EXPECT_EQ (processor.seriesVersion, version + 1);
    EXPECT_EQ (processor.rollCount.load(), 2);
}

TEST_F (ProcessorCore, PinsSurviveRolls)
{
    processor.togglePin (0);
    processor.togglePin (2);
    const auto before = processor.series;

    for (int i = 0; i < 20; ++i)
    {
        processor.roll();
        EXPECT_EQ (processor.series[0], before[0]);
        EXPECT_EQ (processor.series[2], before[2]);
    }

    // A pin beyond the old series has nothing to keep: the position is rolled.
    processor.togglePin (5);
    // Assigned directly instead of through setSeriesLength, so the roll itself grows the series to
    // six.
    processor.seriesLength = 6;
    processor.roll();
    EXPECT_EQ (processor.series.size(), 6u);
    EXPECT_TRUE (processor.pinned[5]);
}

TEST_F (ProcessorCore, HistoryIsBoundedByChordCount)
{
    const struct
    {
        int length;
        size_t maxEntries;
    } cases[] = { { 8, 125 }, { 1, 1000 }, { 3, 333 } };

    // maxEntries is 1000 divided by the length, rounded down; for example, 1000 / 3 = 333, so
    // history holds about 1000 chords at any length.
    for (const auto& c : cases)
    {
        processor.history.clear();
        processor.setSeriesLength (c.length);

        for (size_t i = 0; i < c.maxEntries + 20; ++i)
            processor.roll();

        EXPECT_EQ (processor.history.size(), c.maxEntries) << c.length;
    }
}

TEST_F (ProcessorCore, SeriesLengthClampsAndRestoresTrimmedChords)
{
    // Lengths are clamped to 1..8.
    processor.setSeriesLength (0);
    EXPECT_EQ (processor.series.size(), 1u);
    processor.setSeriesLength (12);
    EXPECT_EQ (processor.series.size(), 8u);
    EXPECT_EQ (processor.seriesLength, 8);

    processor.setSeriesLength (6);
    const auto six = processor.series;

    processor.setSeriesLength (3);
    ASSERT_EQ (processor.trimmedChords.size(), 5u); // two left over from shrinking 8 to 6
    EXPECT_EQ (processor.trimmedChords.front(), six[3]);

    // Growing takes chords back from trimmedChords, newest trim first, so shrinking and then
    // regrowing restores the same series.
    processor.setSeriesLength (6);
    EXPECT_EQ (processor.series, six);

    processor.setSeriesLength (8);
    // Beyond the restored six, two more chords fill the series to eight.
    EXPECT_TRUE (std::equal (six.begin(), six.end(), processor.series.begin()));
    EXPECT_EQ (processor.series.size(), 8u);
}

TEST_F (ProcessorCore, RecallBringsBackAnEntryAndKeepsBothInHistory)
{
    const auto first = processor.series;
    processor.roll();
    const auto rolled = processor.series;
    processor.togglePin (1);
    processor.trimmedChords = seriesOfLength (2);

    // Recall moves the current series to the front of history, keeps the recalled entry, and
    // clears both pins and trimmed chords.
    processor.recallHistory (0);

    EXPECT_EQ (processor.series, first);
    ASSERT_EQ (processor.history.size(), 2u);
    EXPECT_EQ (processor.history[0], rolled);
    EXPECT_EQ (processor.history[1], first);
    EXPECT_FALSE (processor.pinned[1]);
    EXPECT_TRUE (processor.trimmedChords.empty());

    processor.history.push_front (seriesOfLength (7));
    processor.recallHistory (0);
    // Recalling a seven-chord entry also sets the series length to seven.
    EXPECT_EQ (processor.seriesLength, 7);

    const auto version = processor.seriesVersion;
    processor.recallHistory (-1);
    processor.recallHistory ((int) processor.history.size());
    processor.togglePin (8);
    processor.togglePin (-1);
    // Out-of-range recall and pin indices are ignored, as the unchanged version shows.
    EXPECT_EQ (processor.seriesVersion, version);
}

TEST_F (ProcessorCore, QueuedRollsWhilePlaying)
{
    const auto sounding = processor.series;
    processor.setPlaying (true);

    // While playing, a roll only queues, and soundingSeries keeps what is heard.
    processor.roll();
    const auto firstRoll = processor.series;
    EXPECT_TRUE (processor.rollQueued.load());
    EXPECT_EQ (processor.soundingSeries, sounding);

    processor.roll();
    EXPECT_EQ (processor.soundingSeries, sounding);
    ASSERT_EQ (processor.history.size(), 2u);
    EXPECT_EQ (processor.history[0], firstRoll);
    EXPECT_EQ (processor.history[1], sounding);

    // After two queued rolls the front entry is not the sounding series: both entries stay.
    processor.setPlaying (false);
    EXPECT_EQ (processor.series, sounding);
    EXPECT_FALSE (processor.rollQueued.load());
    EXPECT_EQ (processor.history.size(), 2u);
}

TEST_F (ProcessorCore, StoppingRevertsASingleQueuedRoll)
{
    const auto sounding = processor.series;
    processor.setPlaying (true);
    processor.roll();

    // Stopping with one queued roll restores the sounding series and removes the history entry
    // that roll added.
    processor.setPlaying (false);

    EXPECT_EQ (processor.series, sounding);
    EXPECT_TRUE (processor.history.empty());

    // Nothing queued: stopping changes nothing else.
    processor.setPlaying (true);
    processor.autoRollRequested = true;
    const auto version = processor.seriesVersion;
    processor.setPlaying (false);
    EXPECT_EQ (processor.seriesVersion, version);
    // Stopping also clears a pending automatic-roll request.
    EXPECT_FALSE (processor.autoRollRequested.load());
}

TEST_F (ProcessorCore, AutoOffRevertsOnlyAutomaticQueuedRolls)
{
    const struct
    {
        bool automatic, thenManual, reverted;
    } cases[] = { { true, false, true }, { false, false, false }, { true, true, false } };

    // setAutoRoll(false) reverts a queued roll only when it came wholly from the timer; a manual
    // roll, alone or after an automatic one, stays queued.
    for (const auto& c : cases)
    {
        // Stopping first reverts any roll queued by the previous case, so each case starts from a
        // sounding series.
        processor.setPlaying (false);
        processor.setPlaying (true);
        processor.setAutoRoll (true);
        const auto sounding = processor.series;

        if (c.automatic)
        {
            processor.autoRollRequested = true;
            processor.timerCallback();
        }
        else
        {
            processor.roll();
        }

        if (c.thenManual)
            processor.roll();

        const auto queued = processor.series;
        ASSERT_TRUE (processor.rollQueued.load());

        processor.setAutoRoll (false);

        EXPECT_EQ (processor.series, c.reverted ? sounding : queued);
        EXPECT_EQ (processor.rollQueued.load(), ! c.reverted);
    }
}

TEST_F (ProcessorCore, AutoRollRequestWhileStoppedIsDropped)
{
    const auto rolls = processor.rollCount.load();
    processor.autoRollRequested = true;

    processor.timerCallback();

    // While stopped the request is cleared without rolling; while playing the same request rolls
    // once and marks the queue as automatic.
    EXPECT_FALSE (processor.autoRollRequested.load());
    EXPECT_EQ (processor.rollCount.load(), rolls);

    processor.setPlaying (true);
    processor.autoRollRequested = true;
    processor.timerCallback();
    EXPECT_EQ (processor.rollCount.load(), rolls + 1);
    EXPECT_TRUE (processor.queuedRollIsAuto);
}

TEST_F (ProcessorCore, PinningTheSoundingChordKeepsItThroughTheQueuedChange)
{
    const auto sounding = processor.series;
    processor.setPlaying (true);
    // Marks chord 1 as sounding so that the pin below applies to it.
    processor.currentChordIndex = 1;
    processor.roll();
    const auto queued = processor.series;

    // Pinning the sounding chord copies it from soundingSeries into the queued series, while
    // pinning any other chord keeps its queued value.
    processor.togglePin (1);
    processor.togglePin (2);

    EXPECT_EQ (processor.series[1], sounding[1]);
    EXPECT_EQ (processor.series[2], queued[2]);
    EXPECT_TRUE (processor.pinned[2]);
}

TEST_F (ProcessorCore, RevoicePublishesOneVoicedChordPerChord)
{
    processor.setSeriesLength (7);
    processor.pendingSwap = false;
    processor.octaves = 6;

    processor.revoice();

    EXPECT_TRUE (processor.pendingSwap.load());
    EXPECT_EQ (processor.pendingProgression.size(), 7u);
    // At six octaves each voiced chord holds twice its chord tones.
    EXPECT_EQ (processor.pendingProgression.front().count,
               (int) chordTones (processor.series.front()).size() * 2);
}
