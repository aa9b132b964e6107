#pragma once

#include "theory/Chord.h"

/** The four voicing settings, read once per voicing pass. */
struct VoicingOptions
{
    int octaves = 2; // bit 0: octave 2, bit 1: octave 3, bit 2: octave 4
    bool smoothVoicing = false;
    bool openVoicing = false;
    bool bassNote = false;
};

/** Selected octave numbers, ascending; octave 3 alone when no bit is set. */
std::vector<int> octaveList (int octaves);

/** Sum of each note's distance to the nearest note of the other list, both ways. */
int voicingDistance (const std::vector<int>& a, const std::vector<int>& b);

/** Turns a whole series into MIDI notes, one VoicedChord per chord, in series order. */
VoicedProgression voiceSeries (const ChordSeries& series, const VoicingOptions& options);
