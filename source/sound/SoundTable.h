#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** One built-in sound: its row index, menu group (0 "SYNTH", 1 "INSTRUMENT"), id and name. */
struct SoundInfo
{
    int index;
    int group;
    const char* id;
    const char* displayName;
};

/** Row indices of the sound table. */
enum SoundRow : int
{
    warmPadSound,
    softSawSound,
    pureSineSound,
    triangleSound,
    pianoSound,
    electricPianoSound,
    organSound,
    stringsSound,
    pluckSound,
    bellsSound,
    numSounds
};

/** Sound index of the piano, whose recordings are decoded when it is selected. */
inline constexpr int pianoSoundIndex = pianoSound;

/** The ten built-in sounds in menu order; constant, safe from any thread. */
const std::array<SoundInfo, 10>& soundTable();

/** Row of an id (exact, case-sensitive), or -1. */
int soundIndexForId (const juce::String& id);

/** Id of a row, "synth" when no row has that index. */
juce::String soundIdForIndex (int index);

/** "INSTRUMENT" for group 1, "SYNTH" for anything else. */
juce::String soundGroupLabel (int group);
