/*
 * Checks applyPose, which sets a named group of settings, then starts playback and rolls. The
 * table pairs each pose name with a predicate over the resulting processor.
 */
#include "processor/ChordsProcessor.h"

#include <gtest/gtest.h>

TEST (Poses, EachPoseSetsItsStateStartsPlaybackAndRolls)
{
    // The unknown names, chords-99 and the differently cased CHORDS-01, must leave the default
    // settings but still start playback and roll.
    const struct
    {
        const char* name;
        std::function<bool (const ChordsProcessor&)> check;
    } cases[] = {
        { "chords-01", [] (auto& p) { return p.getOutput() == "piano" && ! p.useSevenths; } },
        { "chords-02",
          [] (auto& p)
          {
              return p.useSevenths && p.octaves == 6 && p.barsPerChord == 2
                     && p.getOutput() == "synth:epiano" && p.series.size() == 7 && p.autoRoll;
          } },
        { "chords-03",
          [] (auto& p)
          {
              return p.useSevenths && ! p.simplify && p.sus && p.ninths && p.octaves == 7
                     && p.getOutput() == "synth:strings";
          } },
        { "chords-04",
          [] (auto& p) { return p.earMode && p.useSevenths && p.getOutput() == "synth"; } },
        { "chords-05",
          [] (auto& p) { return p.keyLock && p.useSevenths && p.getOutput() == "synth:organ"; } },
        { "chords-06",
          [] (auto& p)
          {
              return p.openVoicing && p.bassNote && p.smoothVoicing && p.octaves == 6
                     && p.getOutput() == "piano";
          } },
        { "chords-99", [] (auto& p)
          { return ! p.useSevenths && p.getOutput() == "synth" && p.series.size() == 4; } },
        { "CHORDS-01", [] (auto& p) { return p.getOutput() == "synth"; } },
    };

    for (const auto& c : cases)
    {
        ChordsProcessor processor;
        const auto constructed = processor.series;

        processor.applyPose (c.name);

        EXPECT_TRUE (c.check (processor)) << c.name;
        EXPECT_TRUE (processor.playing.load()) << c.name;
        EXPECT_TRUE (processor.rollQueued.load()) << c.name;
        // rollCount 2 is the constructor's roll plus the pose's roll, and because playback is
        // running that roll is queued, leaving soundingSeries as the constructed series.
        EXPECT_EQ (processor.rollCount.load(), 2) << c.name;
        ASSERT_EQ (processor.history.size(), 1u) << c.name;
        // The single history entry has seven chords after chords-02, whose series is seven long,
        // and four otherwise.
        EXPECT_EQ (processor.history.front().size(),
                   juce::String (c.name) == "chords-02" ? 7u : 4u);
        EXPECT_EQ (processor.soundingSeries, constructed) << c.name;
    }
}

TEST (Poses, EmptyNameChangesNothing)
{
    ChordsProcessor processor;
    const auto series = processor.series;

    processor.applyPose ({});

    // An empty name leaves playback stopped and does not roll.
    EXPECT_FALSE (processor.playing.load());
    EXPECT_EQ (processor.series, series);
    EXPECT_EQ (processor.rollCount.load(), 1);
}

TEST (Poses, NoArgumentWithoutARunningApplication)
{
    EXPECT_EQ (ChordsProcessor::getPoseArgument(), "");
}
