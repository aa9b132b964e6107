/*
 * Assembles the About window's text from fixed lines plus the product name and version string from
 * the generated project info. It joins them with line feeds so the text editor shows each entry as
 * its own paragraph.
 */
#include "ui/AboutText.h"

#include "ProjectInfo.h"

namespace ui
{
juce::String aboutText()
{
    // Made a juce::String once so that each later concatenation with a literal builds a
    // juce::String.
    const juce::String name (ProjectInfo::productName);

    // Empty strings become blank lines between sections. Entries that begin with a space render
    // with that leading space under the line before. There are 33 entries, matching the count the
    // header states, so adding or removing one changes that number.
    const juce::StringArray lines {
        name + ", version " + ProjectInfo::versionString, "", "THE EXERCISE", "",
        "This app was born from an improvisation exercise idea:",
        "generate a short random chord progression, loop it, and improvise over it with your "
        "instrument. A progression you did not choose forces your ear and your hands out of "
        "familiar shapes.",
        "", "HOW TO USE", "", "ROLL the dice (or press R), hit play (or the spacebar), jam.",
        " CHORDS decides what the dice can roll.", " LOOP decides how it sounds.",
        "Rolling mid-loop swaps the new chords in at the next change, and clicking a chord jumps "
        "there.",
        "Key lock keeps every roll diatonic.", "",
        "MONITOR shows what is sounding. Make the window shorter to tuck it away and find the "
        "chord's notes yourself, a nice theory workout.",
        "", "EAR WORKOUT MODE (press E, or the top-right menu):",
        "Hides the chord names, and you name what you hear. Click the eye on a card to reveal "
        "that one chord; it stays open until that chord changes.",
        "",
        "AUTO rolls for you every few loops (press A to flip it). Pin a chord (the little dot on "
        "its card) and it survives rolls.",
        "",
        "OUT plays the built-in synth or sends MIDI to any device. Past rolls pile up in HISTORY. "
        "Click one to bring it back.",
        "", "GET IN TOUCH", "",
        "I'll be happy to hear your feedback, ideas and music! Open an issue on GitHub at "
        "https://github.com/quillmoss/Dorvan, or write an e-mail to the address on the quillmoss "
        "GitHub profile.",
        "", "Thanks to the quillmoss practice group, who came up with the exercise.", "",
        // The sampled piano we ship is the Salamander grand, so that is the one credited here.
        name
            + " is made and owned by quillmoss. Built with JUCE. The piano is the Salamander "
              "Grand Piano V3 by Alexander Holm (CC BY 3.0). Check for updates from the "
              "top-right menu.",
        "", "Made by quillmoss."
    };

    // Line feeds go only between entries, with none at the end: 33 entries give 32 separators.
    return lines.joinIntoString ("\n");
}
} // namespace ui
