/*
 * Turns a Chord into numbers and text: rootPitchClass reads the spelled root, chordTones lists
 * semitone offsets from quality, seventh and ninth, and chordSymbol joins a quality part and an
 * extension part into the displayed name. Equality compares the root as text, so enharmonic
 * spellings such as C# and Db count as different chords.
 */
#include "theory/Chord.h"

bool Chord::operator== (const Chord& other) const
{
    return root == other.root && quality == other.quality && seventh == other.seventh
           && ninth == other.ninth;
}

int rootPitchClass (const juce::String& root)
{
    static constexpr int letterPitchClass[] = { 9, 11, 0, 2, 4, 5, 7 };

    // Letters outside A..G are clamped, so a lowercase letter lands on G (index 6). Sharp and flat
    // are found anywhere in the text and cancel each other if both occur.
    const auto letter = juce::jlimit (0, 6, (int) root[0] - (int) 'A');
    auto pc = letterPitchClass[letter];

    if (root.containsChar ('#'))
        ++pc;

    if (root.containsChar ('b'))
        --pc;

    // Adding 12 keeps a flat on C in range: Cb gives (0 - 1 + 12) % 12 = 11.
    return (pc + 12) % 12;
}

std::vector<int> chordTones (const Chord& chord)
{
    std::vector<int> tones { 0 };

    switch (chord.quality)
    {
        case ChordQuality::major:
            tones.insert (tones.end(), { 4, 7 });
            break;
        case ChordQuality::minor:
            tones.insert (tones.end(),
                          { 3, chord.seventh == SeventhKind::seventhFlatFive ? 6 : 7 });
            break;
        case ChordQuality::diminished:
            tones.insert (tones.end(), { 3, 6 });
            break;
        case ChordQuality::augmented:
            tones.insert (tones.end(), { 4, 8 });
            break;
        case ChordQuality::sus2:
            tones.insert (tones.end(), { 2, 7 });
            break;
        case ChordQuality::sus4:
            tones.insert (tones.end(), { 5, 7 });
            break;
        // Unknown qualities leave only the root.
        default:
            break;
    }

    switch (chord.seventh)
    {
        case SeventhKind::seventh:
            // A plain seventh on a diminished triad is the diminished seventh, 9 semitones.
            tones.push_back (chord.quality == ChordQuality::diminished ? 9 : 10);
            break;
        case SeventhKind::majorSeventh:
            tones.push_back (11);
            break;
        case SeventhKind::seventhFlatFive:
            tones.push_back (10);
            break;
        default:
            break;
    }

    // The ninth is written as 14, an octave above the second, and always comes last.
    if (chord.ninth)
        tones.push_back (14);

    return tones;
}

static juce::String qualityText (int quality)
{
    switch (quality)
    {
        case ChordQuality::minor:
            return "m";
        case ChordQuality::diminished:
            return "dim";
        case ChordQuality::augmented:
            return "+";
        default:
            return {};
    }
}

static juce::String extensionText (const Chord& chord)
{
    const auto isMinor = chord.quality == ChordQuality::minor;

    if (chord.ninth)
    {
        switch (chord.seventh)
        {
            case SeventhKind::none:
                // Minor add9 is bracketed to read Cm(add9); a ninth with a 7b5 seventh gives no
                // extension text.
                return isMinor ? "(add9)" : "add9";
            case SeventhKind::seventh:
                return "9";
            case SeventhKind::majorSeventh:
                return "Maj9";
            default:
                return {};
        }
    }

    switch (chord.seventh)
    {
        case SeventhKind::seventh:
            return "7";
        case SeventhKind::majorSeventh:
            // A major seventh on a minor or diminished triad is bracketed, as in Cm(Maj7).
            return (isMinor || chord.quality == ChordQuality::diminished) ? "(Maj7)" : "Maj7";
        case SeventhKind::seventhFlatFive:
            return "7b5";
        default:
            return {};
    }
}

juce::String chordSymbol (const Chord& chord)
{
    // Sus chords skip the quality and extension parts: only a plain seventh is shown, before the
    // sus text, and a ninth is never shown, giving e.g. C7sus4.
    if (chord.quality == ChordQuality::sus2 || chord.quality == ChordQuality::sus4)
        return chord.root + (chord.seventh == SeventhKind::seventh ? "7" : "")
               + (chord.quality == ChordQuality::sus2 ? "sus2" : "sus4");

    return chord.root + qualityText (chord.quality) + extensionText (chord);
}
