/*
 * Lists the ten built-in sounds with row index, menu group, id and display name, and maps ids and
 * indices to each other by linear search.
 */
#include "sound/SoundTable.h"

const std::array<SoundInfo, 10>& soundTable()
{
    // constexpr, so the table is fixed at compile time and needs no run-time initialization.
    static constexpr std::array<SoundInfo, 10> table { {
        { 0, 0, "synth", "Warm Pad" },
        { 1, 0, "synth:saw", "Soft Saw" },
        { 2, 0, "synth:sine", "Pure Sine" },
        { 3, 0, "synth:triangle", "Triangle" },
        { 4, 1, "piano", "Piano" },
        { 5, 1, "synth:epiano", "E-Piano" },
        { 6, 1, "synth:organ", "Organ" },
        { 7, 1, "synth:strings", "Strings" },
        { 8, 1, "synth:pluck", "Pluck" },
        { 9, 1, "synth:bells", "Bells" },
    } };

    return table;
}

int soundIndexForId (const juce::String& id)
{
    for (const auto& sound : soundTable())
        if (id == sound.id)
            return sound.index;

    // No sound has this id; callers must handle -1.
    return -1;
}

juce::String soundIdForIndex (int index)
{
    for (const auto& sound : soundTable())
        if (sound.index == index)
            return sound.id;

    // An unknown index falls back to the Warm Pad's id.
    return "synth";
}

juce::String soundGroupLabel (int group) { return group == 1 ? "INSTRUMENT" : "SYNTH"; }
