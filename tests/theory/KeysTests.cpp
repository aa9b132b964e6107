/*
 * Checks the key tables: the root, scale and key name lists, the seven degree chords
 * fillScaleDegrees builds for a scale and key index, and the pitch-class mask scaleMask derives
 * from them. Each degree case is rendered through chordSymbol twice, once as triads and once as
 * sevenths, so spelling and quality are tested together.
 */
#include "theory/Chord.h"
#include "theory/Keys.h"

#include <gtest/gtest.h>

namespace
{
// Joins one chordSymbol per degree with spaces. With sevenths false each chord takes the triad
// quality and a seventh of 0; otherwise it takes the degree's seventh quality and seventh. The
// last Chord field is false either way.
juce::String describe (const ScaleDegrees& degrees, bool sevenths)
{
    juce::StringArray symbols;

    for (const auto& degree : degrees)
    {
        Chord chord { degree.root, sevenths ? degree.seventhQuality : degree.triadQuality,
                      sevenths ? degree.seventh : 0, false };
        symbols.add (chordSymbol (chord));
    }

    return symbols.joinIntoString (" ");
}
} // namespace

TEST (RootNames, SimpleAndSpelledLists)
{
    EXPECT_EQ (simpleRootNames().joinIntoString (" "), "A Bb B C C# D Eb E F F# G Ab");
    EXPECT_EQ (spelledRootNames().joinIntoString (" "),
               "A Ab A# B Bb C C# D Db D# E Eb F F# G Gb G#");
    EXPECT_EQ (scaleNames().joinIntoString ("|"), "Major|Minor|Harm Min");
}

TEST (KeyNames, ListsPerScale)
{
    EXPECT_EQ (keyNamesForScale (0).joinIntoString (" "), "C Db D Eb E F G Ab A Bb B");
    EXPECT_EQ (keyNamesForScale (1).joinIntoString (" "), "A Bb B C C# D E F F# G G#");
    EXPECT_EQ (keyNamesForScale (2).joinIntoString (" "), "A Bb B C D E F G");
    // An out-of-range scale index falls back to the major list: 7 gives the same names as 0, and
    // -1 gives 11 names, the major count.
    EXPECT_EQ (keyNamesForScale (7).joinIntoString (" "),
               keyNamesForScale (0).joinIntoString (" "));
    EXPECT_EQ (keyNamesForScale (-1).size(), 11);
}

TEST (ScaleDegrees, KeysAndQualities)
{
    const struct
    {
        int keyScale, keyIndex;
        const char* triads;
        const char* sevenths;
    } cases[] = {
        { 0, 0, "C Dm Em F G Am Bdim", "CMaj7 Dm7 Em7 FMaj7 G7 Am7 Bm7b5" },
        { 0, 4, "E F#m G#m A B C#m D#dim", "EMaj7 F#m7 G#m7 AMaj7 B7 C#m7 D#m7b5" },
        { 1, 0, "Am Bdim C Dm Em F G", "Am7 Bm7b5 CMaj7 Dm7 Em7 FMaj7 G7" },
        { 1, 10, "G#m A#dim B C#m D#m E F#", "G#m7 A#m7b5 BMaj7 C#m7 D#m7 EMaj7 F#7" },
        { 2, 0, "Am Bdim C+ Dm E F G#dim", "Am(Maj7) Bm7b5 C+Maj7 Dm7 E7 FMaj7 G#dim7" },
        { 2, 1, "Bbm Cdim Db+ Ebm F Gb Adim", "Bbm(Maj7) Cm7b5 Db+Maj7 Ebm7 F7 GbMaj7 Adim7" },
        { 2, 3, "Cm Ddim Eb+ Fm G Ab Bdim", "Cm(Maj7) Dm7b5 Eb+Maj7 Fm7 G7 AbMaj7 Bdim7" },
        { 2, 99, "Gm Adim Bb+ Cm D Eb F#dim", "Gm(Maj7) Am7b5 Bb+Maj7 Cm7 D7 EbMaj7 F#dim7" },
        { 0, 42, "B C#m D#m E F# G#m A#dim", "BMaj7 C#m7 D#m7 EMaj7 F#7 G#m7 A#m7b5" },
    };

    for (const auto& c : cases)
    {
        ScaleDegrees degrees;
        // The last two cases show a key index past the end landing on the final name of its list:
        // 99 in harmonic minor gives G, the eighth of eight names, and 42 in major gives B, the
        // eleventh of eleven.
        fillScaleDegrees (c.keyScale, c.keyIndex, degrees);
        // The streamed scale/key pair names the failing case.
        EXPECT_EQ (describe (degrees, false), c.triads) << c.keyScale << "/" << c.keyIndex;
        EXPECT_EQ (describe (degrees, true), c.sevenths) << c.keyScale << "/" << c.keyIndex;
    }
}

TEST (ScaleMask, DiatonicPitchClasses)
{
    ScaleDegrees degrees;
    fillScaleDegrees (0, 0, degrees);
    const auto mask = scaleMask (degrees);

    // Bit n stands for pitch class n counting C as 0, so C major sets bits 0, 2, 4, 5, 7, 9 and
    // 11. Note 19 folds to 7 (G) and passes, 10 (Bb) fails, and a negative note is accepted.
    EXPECT_EQ (mask, 0b101010110101);
    EXPECT_TRUE (isDiatonic (mask, 7 + 12));
    EXPECT_FALSE (isDiatonic (mask, 10));
    EXPECT_TRUE (isDiatonic (mask, -1));

    fillScaleDegrees (2, 0, degrees);
    // Harmonic minor from key index 0 holds G# (8) but not G (7).
    EXPECT_TRUE (isDiatonic (scaleMask (degrees), 8));
    EXPECT_FALSE (isDiatonic (scaleMask (degrees), 7));
}
