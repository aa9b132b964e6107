/*
 * Draws random chords in two ways: from the full chromatic vocabulary, or from the seven chords of
 * the selected key, with sus and ninth changes allowed only when their tones are in the key. Each
 * chord is built in a fixed order of draws (root, quality, seventh, sus, ninth) and some draws are
 * skipped when an option is off, so the same seed and options give the same series, while changing
 * an option shifts every later draw.
 */
#include "theory/Roller.h"

#include "theory/Keys.h"

namespace
{
// Repeated entries weight the draw: diminished 1 in 7, minor and major 3 in 7 each.
constexpr int simplifiedQualities[] = { ChordQuality::diminished, ChordQuality::minor,
                                        ChordQuality::minor,      ChordQuality::minor,
                                        ChordQuality::major,      ChordQuality::major,
                                        ChordQuality::major };

// The full vocabulary adds augmented: diminished and augmented 1 in 8 each, minor and major 3 in 8
// each.
constexpr int fullQualities[] = { ChordQuality::diminished, ChordQuality::augmented,
                                  ChordQuality::minor,      ChordQuality::minor,
                                  ChordQuality::minor,      ChordQuality::major,
                                  ChordQuality::major,      ChordQuality::major };

int chromaticSeventh (juce::Random& random, const RollOptions& options, int quality)
{
    if (! options.useSevenths)
        return SeventhKind::none;

    if (quality == ChordQuality::minor)
    {
        // Simplified minor chords get 7b5 or m7 evenly; the full set adds m(Maj7), each one in
        // three.
        if (options.simplify)
            return random.nextBool() ? SeventhKind::seventhFlatFive : SeventhKind::seventh;

        constexpr int minorSevenths[] = { SeventhKind::seventhFlatFive, SeventhKind::seventh,
                                          SeventhKind::majorSeventh };
        return minorSevenths[random.nextInt (3)];
    }

    // A simplified diminished chord always takes the diminished seventh and uses no draw.
    if (quality == ChordQuality::diminished && options.simplify)
        return SeventhKind::seventh;

    // Major, augmented and full-vocabulary diminished chords get 7 or Maj7 evenly.
    return random.nextBool() ? SeventhKind::seventh : SeventhKind::majorSeventh;
}

// Only 7, m7 and Maj7 chords may grow a ninth.
bool canTakeNinth (const Chord& chord)
{
    if (chord.seventh == SeventhKind::seventh)
        return chord.quality == ChordQuality::major || chord.quality == ChordQuality::minor;

    return chord.seventh == SeventhKind::majorSeventh && chord.quality == ChordQuality::major;
}
} // namespace

Chord makeChromaticChord (juce::Random& random, const RollOptions& options)
{
    Chord chord;

    chord.root = options.simplify ? simpleRootNames()[random.nextInt (12)]
                                  : spelledRootNames()[random.nextInt (17)];
    chord.quality = options.simplify ? simplifiedQualities[random.nextInt (7)]
                                     : fullQualities[random.nextInt (8)];
    chord.seventh = chromaticSeventh (random, options, chord.quality);

    // One chord in five turns sus when enabled; the seventh drawn above is then replaced by a
    // plain seventh or none.
    if (options.sus && random.nextInt (5) == 0)
    {
        chord.quality = random.nextBool() ? ChordQuality::sus2 : ChordQuality::sus4;
        chord.seventh = options.useSevenths ? SeventhKind::seventh : SeventhKind::none;
    }

    // Sus chords never get a ninth here, since canTakeNinth accepts only major and minor
    // qualities.
    if (options.ninths && canTakeNinth (chord))
        chord.ninth = random.nextBool();

    return chord;
}

Chord makeDiatonicChord (juce::Random& random, const RollOptions& options)
{
    ScaleDegrees degrees;
    fillScaleDegrees (options.keyScale, options.keyIndex, degrees);
    const auto mask = scaleMask (degrees);

    // A fresh ScaleDegrees is filled on every call; the degree is drawn evenly from all seven.
    const auto& degree = degrees[(size_t) random.nextInt (7)];
    const auto base = rootPitchClass (degree.root);

    Chord chord;
    chord.root = degree.root;
    chord.quality = options.useSevenths ? degree.seventhQuality : degree.triadQuality;
    chord.seventh = options.useSevenths ? degree.seventh : SeventhKind::none;

    // Sus needs the fifth above the root in the key; the 1-in-5 draw is taken before that test, so
    // it is used even when sus is refused. For B in C major, F# is not diatonic, so B never turns
    // sus.
    if (options.sus && random.nextInt (5) == 0 && isDiatonic (mask, base + 7))
    {
        int candidates[2];
        int numCandidates = 0;

        if (isDiatonic (mask, base + 2))
            candidates[numCandidates++] = ChordQuality::sus2;

        if (isDiatonic (mask, base + 5))
            candidates[numCandidates++] = ChordQuality::sus4;

        if (numCandidates > 0)
        {
            chord.quality = candidates[random.nextInt (numCandidates)];
            // The sus chord keeps a seventh only if the minor seventh is in the key: G in C major
            // has F, so it can become G7sus2 or G7sus4.
            chord.seventh = options.useSevenths && isDiatonic (mask, base + 10)
                                ? SeventhKind::seventh
                                : SeventhKind::none;
        }
    }

    // The ninth is the second above the root, so it must also be diatonic.
    if (options.ninths && isDiatonic (mask, base + 2) && canTakeNinth (chord))
        chord.ninth = random.nextBool();

    return chord;
}
