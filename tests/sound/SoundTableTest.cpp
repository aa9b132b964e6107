/*
 * Checks the sound table's id and index lookups, its group labels, and how a sound's release time
 * is lengthened by how long the note was held.
 */
#include "sound/SoundTable.h"
#include "sound/SoundSettings.h"

#include <gtest/gtest.h>

TEST (SoundTable, IdLookupsAreExactAndCaseSensitive)
{
    struct Case
    {
        const char* id;
        int index;
    };

    // Lookups are exact: wrong case, a trailing space or an empty id give -1.
    const Case cases[] = { { "synth", 0 },       { "synth:saw", 1 }, { "piano", 4 },
                           { "synth:bells", 9 }, { "Piano", -1 },    { "SYNTH", -1 },
                           { "synth:Saw", -1 },  { "synth ", -1 },   { "", -1 } };

    for (const auto& c : cases)
        EXPECT_EQ (soundIndexForId (c.id), c.index) << c.id;

    for (const auto& row : soundTable())
        EXPECT_EQ (soundIdForIndex (row.index), juce::String (row.id));

    // Indexes outside the table, high or negative, fall back to the "synth" id.
    EXPECT_EQ (soundIdForIndex (10), "synth");
    EXPECT_EQ (soundIdForIndex (-1), "synth");
    EXPECT_EQ (soundGroupLabel (1), "INSTRUMENT");
    EXPECT_EQ (soundGroupLabel (0), "SYNTH");
    EXPECT_EQ (soundGroupLabel (7), "SYNTH");
}

TEST (SoundSettings, LengthenedReleaseFollowsHoldTime)
{
    constexpr double rate = 44100.0;
    const auto& pad = soundSettings (warmPadSound);
    const auto& organ = soundSettings (organSound);

    // The pad's release grows with hold time (0.5 s held gives 0.9 s, 1 s gives 1.1 s, 3 s gives
    // 2.6 s), while the organ's release stays at 0.09 s.
    EXPECT_FLOAT_EQ (releaseSeconds (pad, (int) (0.5 * rate), rate), 0.9f);
    EXPECT_FLOAT_EQ (releaseSeconds (pad, (int) (1.0 * rate), rate), 1.1f);
    EXPECT_FLOAT_EQ (releaseSeconds (pad, (int) (3.0 * rate), rate), 2.6f);
    EXPECT_FLOAT_EQ (releaseSeconds (organ, (int) (3.0 * rate), rate), 0.09f);
    // An unknown sound index returns the warm pad's settings object itself.
    EXPECT_EQ (&soundSettings (42), &pad);
}
