/*
 * Checks the Chord helpers. rootPitchClass must map root spellings to pitch classes 0..11,
 * chordTones must give semitone offsets from the root in a fixed order, chordSymbol must name each
 * chord form, and equality must compare the root spelling and every other field.
 */
#include "theory/Chord.h"

#include <gtest/gtest.h>

namespace
{
// Aggregate order is root, quality, seventh, ninth.
Chord makeChord (const char* root, int quality, int seventh = 0, bool ninth = false)
{
    return { root, quality, seventh, ninth };
}
} // namespace

TEST (RootPitchClass, SpellingsAndLenientLetters)
{
    // Flats and sharps wrap around the octave (Cb gives 11, E# gives 5), and "Fxb" gives 4, one
    // below F. Unrecognised letters and the empty string still map to a pitch class instead of
    // failing.
    const struct
    {
        const char* root;
        int pc;
    } cases[] = { { "C", 0 },   { "C#", 1 }, { "Db", 1 }, { "Bb", 10 }, { "B", 11 },
                  { "Cb", 11 }, { "E#", 5 }, { "Ab", 8 }, { "A", 9 },   { "G#", 8 },
                  { "@", 9 },   { "Z", 7 },  { "", 9 },   { "Fxb", 4 } };

    for (const auto& c : cases)
        EXPECT_EQ (rootPitchClass (c.root), c.pc) << c.root;
}

TEST (ChordTones, OrderAndAlterations)
{
    const struct
    {
        Chord chord;
        std::vector<int> tones;
    } cases[] = {
        { makeChord ("C", major), { 0, 4, 7 } },
        { makeChord ("C", minor, seventhFlatFive), { 0, 3, 6, 10 } },
        { makeChord ("C", diminished, seventh), { 0, 3, 6, 9 } },
        { makeChord ("C", major, seventhFlatFive), { 0, 4, 7, 10 } },
        { makeChord ("C", major, seventh, true), { 0, 4, 7, 10, 14 } },
        { makeChord ("C", major, none, true), { 0, 4, 7, 14 } },
        { makeChord ("C", augmented, majorSeventh), { 0, 4, 8, 11 } },
        { makeChord ("C", sus2, seventh), { 0, 2, 7, 10 } },
        { makeChord ("C", sus4), { 0, 5, 7 } },
        { makeChord ("C", 9), { 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (chordTones (c.chord), c.tones) << chordSymbol (c.chord);
}

TEST (ChordSymbol, EveryNamedForm)
{
    const struct
    {
        Chord chord;
        const char* symbol;
    } cases[] = {
        { makeChord ("C", major), "C" },
        { makeChord ("C", minor), "Cm" },
        { makeChord ("C", diminished), "Cdim" },
        { makeChord ("C", augmented), "C+" },
        { makeChord ("C", major, seventh), "C7" },
        { makeChord ("C", major, majorSeventh), "CMaj7" },
        { makeChord ("C", minor, seventh), "Cm7" },
        { makeChord ("C", minor, majorSeventh), "Cm(Maj7)" },
        { makeChord ("C", minor, seventhFlatFive), "Cm7b5" },
        { makeChord ("C", diminished, seventh), "Cdim7" },
        { makeChord ("C", diminished, majorSeventh), "Cdim(Maj7)" },
        { makeChord ("C", augmented, seventh), "C+7" },
        { makeChord ("C", augmented, majorSeventh), "C+Maj7" },
        { makeChord ("C", major, seventh, true), "C9" },
        { makeChord ("C", major, majorSeventh, true), "CMaj9" },
        { makeChord ("C", minor, seventh, true), "Cm9" },
        { makeChord ("C", major, none, true), "Cadd9" },
        { makeChord ("C", minor, none, true), "Cm(add9)" },
        { makeChord ("C", minor, seventhFlatFive, true), "Cm" },
        { makeChord ("C", sus2), "Csus2" },
        { makeChord ("C", sus2, none, true), "Csus2" },
        { makeChord ("C", sus4, seventh), "C7sus4" },
        { makeChord ("C", sus4, majorSeventh), "Csus4" },
        { makeChord ("F#", minor, seventh), "F#m7" },
        { makeChord ("Bb", major, seventhFlatFive), "Bb7b5" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (chordSymbol (c.chord), juce::String (c.symbol));
}

TEST (Chord, EqualityComparesSpellingAndEveryField)
{
    const auto base = makeChord ("C#", minor, seventh);

    EXPECT_EQ (base, makeChord ("C#", minor, seventh));
    // C# and Db share a pitch class, but the chords differ because the spelling is compared.
    EXPECT_NE (base, makeChord ("Db", minor, seventh));
    EXPECT_NE (base, makeChord ("C#", major, seventh));
    EXPECT_NE (base, makeChord ("C#", minor, majorSeventh));
    EXPECT_NE (base, makeChord ("C#", minor, seventh, true));
    // A default Chord equals C major with no seventh and no ninth.
    EXPECT_EQ (Chord(), makeChord ("C", major));
}
