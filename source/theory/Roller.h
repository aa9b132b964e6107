#pragma once

#include "theory/Chord.h"

/** The chord settings, copied at the start of each rolled chord. */
struct RollOptions
{
    bool simplify = true;
    bool useSevenths = false;
    bool sus = false;
    bool ninths = false;
    bool keyLock = false;
    int keyScale = 0;
    int keyIndex = 0;
};

/** A chord from the chromatic vocabulary. The order and kind of draws are fixed so that a seeded
    generator always gives the same chords. */
Chord makeChromaticChord (juce::Random& random, const RollOptions& options);

/** One of the seven diatonic chords of the selected key, possibly turned sus or given a ninth. */
Chord makeDiatonicChord (juce::Random& random, const RollOptions& options);
