/*
 * Supplies the fixed name lists for roots, scales and keys, and derives the seven diatonic chords
 * of a key from one table of spelled major scales. Each scale reads a row of majorKeyTable: major
 * from its first column, minor and harmonic minor rotated to start on the sixth, so a minor key
 * shares the spelling of its relative major. Harmonic minor then raises the leading tone and
 * replaces the qualities. scaleMask and isDiatonic turn the result into a pitch-class set that the
 * roller uses to test sus and ninth tones.
 */
#include "theory/Keys.h"

#include "theory/Chord.h"

const juce::StringArray& simpleRootNames()
{
    // Twelve names starting from A, each pitch class once with one fixed spelling.
    static const juce::StringArray names { "A",  "Bb", "B", "C",  "C#", "D",
                                           "Eb", "E",  "F", "F#", "G",  "Ab" };
    return names;
}

const juce::StringArray& spelledRootNames()
{
    static const juce::StringArray names = []
    {
        juce::StringArray result;

        // 7 letters times 3 accidentals gives 21 names; dropping B#, Cb, E# and Fb leaves 17,
        // ordered A, Ab, A#, B, Bb, C, C#, and so on.
        for (auto letter : { "A", "B", "C", "D", "E", "F", "G" })
            for (auto accidental : { "", "b", "#" })
            {
                const auto name = juce::String (letter) + accidental;

                if (name != "B#" && name != "Cb" && name != "E#" && name != "Fb")
                    result.add (name);
            }

        return result;
    }();

    return names;
}

const juce::StringArray& scaleNames()
{
    static const juce::StringArray names { "Major", "Minor", "Harm Min" };
    return names;
}

const std::array<std::array<const char*, 7>, 11>& majorKeyTable()
{
    // Row order matches majorKeys below, since one key index selects both the name and the row.
    static const std::array<std::array<const char*, 7>, 11> table { {
        { "C", "D", "E", "F", "G", "A", "B" },
        { "Db", "Eb", "F", "Gb", "Ab", "Bb", "C" },
        { "D", "E", "F#", "G", "A", "B", "C#" },
        { "Eb", "F", "G", "Ab", "Bb", "C", "D" },
        { "E", "F#", "G#", "A", "B", "C#", "D#" },
        { "F", "G", "A", "Bb", "C", "D", "E" },
        { "G", "A", "B", "C", "D", "E", "F#" },
        { "Ab", "Bb", "C", "Db", "Eb", "F", "G" },
        { "A", "B", "C#", "D", "E", "F#", "G#" },
        { "Bb", "C", "D", "Eb", "F", "G", "A" },
        { "B", "C#", "D#", "E", "F#", "G#", "A#" },
    } };

    return table;
}

const juce::StringArray& keyNamesForScale (int keyScale)
{
    static const juce::StringArray majorKeys { "C", "Db", "D", "Eb", "E", "F",
                                               "G", "Ab", "A", "Bb", "B" };
    static const juce::StringArray minorKeys = []
    {
        juce::StringArray result;

        // Column 5 is the sixth degree, the relative minor, so minorKeys runs A, Bb, B, C, C#, D,
        // E, F, F#, G, G#, one per major row.
        for (const auto& row : majorKeyTable())
            result.add (row[5]);

        return result;
    }();
    // Eight keys, each mapped by harmonicMinorRows to the row of its relative major.
    static const juce::StringArray harmonicMinorKeys { "A", "Bb", "B", "C", "D", "E", "F", "G" };

    switch (keyScale)
    {
        case KeyScale::minorScale:
            return minorKeys;
        case KeyScale::harmonicMinorScale:
            return harmonicMinorKeys;
        default:
            return majorKeys;
    }
}

namespace
{
// Harmonic-minor keys use the row of their relative major.
constexpr int harmonicMinorRows[] = { 0, 1, 2, 3, 5, 6, 7, 9 };

struct DegreeQualities
{
    int triadQuality, seventhQuality, seventh;
};

// Qualities by column of a major row, so a rotated read also yields natural minor; degree 7 as a
// seventh chord is m7b5, which chordTones builds from a minor quality.
constexpr DegreeQualities majorDegrees[] = {
    { ChordQuality::major, ChordQuality::major, SeventhKind::majorSeventh },
    { ChordQuality::minor, ChordQuality::minor, SeventhKind::seventh },
    { ChordQuality::minor, ChordQuality::minor, SeventhKind::seventh },
    { ChordQuality::major, ChordQuality::major, SeventhKind::majorSeventh },
    { ChordQuality::major, ChordQuality::major, SeventhKind::seventh },
    { ChordQuality::minor, ChordQuality::minor, SeventhKind::seventh },
    { ChordQuality::diminished, ChordQuality::minor, SeventhKind::seventhFlatFive },
};

// Indexed by degree rather than column, since these overwrite the rotated degrees in order.
constexpr DegreeQualities harmonicMinorDegrees[] = {
    { ChordQuality::minor, ChordQuality::minor, SeventhKind::majorSeventh },
    { ChordQuality::diminished, ChordQuality::minor, SeventhKind::seventhFlatFive },
    { ChordQuality::augmented, ChordQuality::augmented, SeventhKind::majorSeventh },
    { ChordQuality::minor, ChordQuality::minor, SeventhKind::seventh },
    { ChordQuality::major, ChordQuality::major, SeventhKind::seventh },
    { ChordQuality::major, ChordQuality::major, SeventhKind::majorSeventh },
    { ChordQuality::diminished, ChordQuality::diminished, SeventhKind::seventh },
};

void applyQualities (ScaleDegree& degree, const DegreeQualities& qualities)
{
    degree.triadQuality = qualities.triadQuality;
    degree.seventhQuality = qualities.seventhQuality;
    degree.seventh = qualities.seventh;
}
} // namespace

void fillScaleDegrees (int keyScale, int keyIndex, ScaleDegrees& degrees)
{
    const auto isHarmonicMinor = keyScale == KeyScale::harmonicMinorScale;
    // keyIndex is clamped to 0..7 before the harmonic-minor lookup and the row to 0..10 after, so
    // any integer selects a valid row.
    const auto row = juce::jlimit (
        0, 10, isHarmonicMinor ? harmonicMinorRows[juce::jlimit (0, 7, keyIndex)] : keyIndex);
    // Minor and harmonic minor start at column 5; for A minor, row 0 gives A B C D E F G.
    const auto start = keyScale == KeyScale::majorScale ? 0 : 5;

    for (int i = 0; i < 7; ++i)
    {
        const auto column = (start + i) % 7;
        degrees[(size_t) i].root = majorKeyTable()[(size_t) row][(size_t) column];
        applyQualities (degrees[(size_t) i], majorDegrees[column]);
    }

    if (! isHarmonicMinor)
        return;

    // The seventh degree is raised by a semitone: a flat is removed (C harmonic minor turns Bb
    // into B), otherwise a sharp is added (A harmonic minor turns G into G#).
    auto& leadingTone = degrees[6].root;
    leadingTone =
        leadingTone.containsChar ('b') ? leadingTone.dropLastCharacters (1) : leadingTone + "#";

    // Overwrites the natural-minor qualities set in the loop above, keyed by degree.
    for (size_t i = 0; i < 7; ++i)
        applyQualities (degrees[i], harmonicMinorDegrees[i]);
}

int scaleMask (const ScaleDegrees& degrees)
{
    int mask = 0;

    // Bit n is set for pitch class n; C major gives bits 0, 2, 4, 5, 7, 9 and 11, i.e. 0xAB5.
    for (const auto& degree : degrees)
        mask |= 1 << rootPitchClass (degree.root);

    return mask;
}

// The double modulo folds negative input, so pc = -1 tests bit 11, and values past 11 such as base
// + 10 wrap round.
bool isDiatonic (int mask, int pc) { return (mask & (1 << (((pc % 12) + 12) % 12))) != 0; }
