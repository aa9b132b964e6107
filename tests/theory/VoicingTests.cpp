/*
 * Tests voiceSeries, which turns a series of chords into MIDI note lists under VoicingOptions. It
 * covers the octave mask decoded by octaveList, spread across octaves, open voicing and an added
 * bass note. It also covers smoothing, which revoices each chord after the first towards the
 * previous one, scored by voicingDistance. A voiced chord keeps its notes in a fixed array with a
 * count, so tests compare only the first count entries.
 */
#include "theory/Voicing.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> notesOf (const VoicedChord& chord)
{
    return { chord.notes.begin(), chord.notes.begin() + chord.count };
}

std::vector<int> voice (const Chord& chord, VoicingOptions options)
{
    // A one-chord series has no previous chord, so smoothing cannot affect the result.
    const auto progression = voiceSeries ({ chord }, options);
    return notesOf (progression.front());
}

const Chord cMajor { "C", major, none, false };
} // namespace

TEST (Voicing, OctaveList)
{
    // The mask reads bit 0 as octave 2, bit 1 as octave 3 and bit 2 as octave 4, so 6 gives {3,
    // 4}. An empty mask falls back to octave 3.
    EXPECT_EQ (octaveList (0), (std::vector<int> { 3 }));
    EXPECT_EQ (octaveList (1), (std::vector<int> { 2 }));
    EXPECT_EQ (octaveList (6), (std::vector<int> { 3, 4 }));
    EXPECT_EQ (octaveList (7), (std::vector<int> { 2, 3, 4 }));
}

TEST (Voicing, Distance)
{
    EXPECT_EQ (voicingDistance ({ 48, 52, 55 }, { 48, 52, 55 }), 0);
    // A two-semitone move scores 4, and an empty voicing against a non-empty one scores 256.
    EXPECT_EQ (voicingDistance ({ 48 }, { 50 }), 4);
    EXPECT_EQ (voicingDistance ({}, { 60, 61 }), 256);
}

// Options are listed as octave mask, smoothing, open voicing and bass note, the order the other
// tests rely on. With mask 2, C major sits at 48 52 55, and mask 6 repeats it an octave up. Open
// voicing moves tones up an octave (48 64 67 over octaves 3 and 4). The bass note adds the root
// twelve below the lowest note.
TEST (Voicing, SpreadAndBass)
{
    const struct
    {
        Chord chord;
        VoicingOptions options;
        std::vector<int> notes;
    } cases[] = {
        { cMajor, { 2, false, false, false }, { 48, 52, 55 } },
        { cMajor, { 0, false, false, false }, { 48, 52, 55 } },
        { { "C", major, majorSeventh, true }, { 2, false, false, false }, { 48, 52, 55, 59, 62 } },
        { cMajor, { 6, false, false, false }, { 48, 52, 55, 60, 64, 67 } },
        { cMajor, { 6, false, true, false }, { 48, 64, 67 } },
        { { "C", major, majorSeventh, false }, { 2, false, true, false }, { 48, 64, 55, 71 } },
        { cMajor, { 2, false, false, true }, { 36, 48, 52, 55 } },
        { { "A", minor, none, false }, { 1, false, false, true }, { 33, 45, 48, 52 } },
        { { "G", major, none, false }, { 7, false, true, false }, { 43, 59, 74 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (voice (c.chord, c.options), c.notes) << chordSymbol (c.chord);
}

TEST (Voicing, SmoothingPicksTheNearestInversion)
{
    const ChordSeries series { cMajor, { "F", major, none, false } };
    // F after C picks 48 53 57, the inversion closest to 48 52 55. With the bass note on, the F
    // root goes below at 41.
    const auto progression = voiceSeries (series, { 2, true, false, false });

    EXPECT_EQ (notesOf (progression[0]), (std::vector<int> { 48, 52, 55 }));
    EXPECT_EQ (notesOf (progression[1]), (std::vector<int> { 48, 53, 57 }));

    const auto withBass = voiceSeries (series, { 2, true, false, true });
    EXPECT_EQ (notesOf (withBass[1]), (std::vector<int> { 41, 48, 53, 57 }));

    // An E in the bass of a C chord takes the C just below it.
    const auto firstInversion =
        voiceSeries ({ { "E", minor, none, false }, cMajor }, { 2, true, false, true });
    EXPECT_EQ (notesOf (firstInversion[1]).front(), 48);
}

TEST (Voicing, SmoothingStaysInsideTheBaseOctaveAndNeverTouchesTheFirstChord)
{
    juce::Random random (5);
    const juce::StringArray roots {
        "C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"
    };
    ChordSeries series;

    // The seeded generator gives the same eight chords each run. Quality and seventh are drawn as
    // plain integers from 0 to 5 and 0 to 3.
    for (int i = 0; i < 8; ++i)
        series.push_back ({ roots[random.nextInt (12)], random.nextInt (6), random.nextInt (4),
                            random.nextBool() });

    for (int octaves = 1; octaves <= 7; ++octaves)
    {
        const auto smooth = voiceSeries (series, { octaves, true, false, false });
        const auto plain = voiceSeries (series, { octaves, false, false, false });
        // The lowest selected octave n starts at note 12 * (n + 1), e.g. 48 for octave 3. Each
        // smoothed chord's lowest note must stay within the twelve notes from there.
        const auto floor = 12 * (octaveList (octaves).front() + 1);

        // Smoothing leaves the first chord exactly as plain voicing gives it.
        EXPECT_EQ (notesOf (smooth.front()), notesOf (plain.front()));

        for (size_t i = 1; i < series.size(); ++i)
        {
            const auto low = *std::min_element (smooth[i].notes.begin(),
                                                smooth[i].notes.begin() + smooth[i].count);
            EXPECT_GE (low, floor);
            EXPECT_LT (low, floor + 12);
        }
    }
}

TEST (Voicing, SixteenNoteCapAndDuplicates)
{
    const Chord c9 { "C", major, seventh, true };
    const auto notes = voice (c9, { 7, false, false, true });

    // Five tones over three octaves plus the bass make 16 notes. The bass sits at 24, twelve below
    // octave 2's C at 36.
    ASSERT_EQ (notes.size(), 16u);
    EXPECT_EQ (notes.front(), 24);

    // Open voicing spreads five notes from the lowest selected octave to the highest.
    const auto open = voice ({ "C", major, majorSeventh, true }, { 7, false, true, false });
    EXPECT_EQ (open, (std::vector<int> { 36, 52, 55, 71, 74 }));

    // A sus2 with an added ninth repeats its ninth an octave up: the repeat is dropped.
    const auto repeated = voice ({ "C", sus2, none, true }, { 6, false, false, false });
    // Notes are not sorted: each octave's tones are appended in turn, so 60 follows 62.
    EXPECT_EQ (repeated, (std::vector<int> { 48, 50, 55, 62, 60, 67, 74 }));

    const auto voiced =
        voiceSeries ({ { "B", augmented, majorSeventh, true } }, { 7, false, false, true });
    std::vector<int> sorted = notesOf (voiced.front());
    std::sort (sorted.begin(), sorted.end());
    // No pitch may appear twice once the voicing is sorted, even for a B augmented ninth chord
    // over all three octaves with a bass.
    EXPECT_EQ (std::adjacent_find (sorted.begin(), sorted.end()), sorted.end());
}
