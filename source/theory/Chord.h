#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/** Chord qualities as stored in a Chord and in the saved state (0..5). */
enum ChordQuality
{
    major = 0,
    minor = 1,
    diminished = 2,
    augmented = 3,
    sus2 = 4,
    sus4 = 5
};

/** The seventh added to a chord (0..3). */
enum SeventhKind
{
    none = 0,
    seventh = 1,
    majorSeventh = 2,
    seventhFlatFive = 3
};

/** One position of a series. The root keeps the spelling it was rolled with. */
struct Chord
{
    juce::String root { "C" };
    int quality = ChordQuality::major;
    int seventh = SeventhKind::none;
    bool ninth = false;

    bool operator== (const Chord& other) const;
    bool operator!= (const Chord& other) const { return ! (*this == other); }
};

using ChordSeries = std::vector<Chord>;

/** A chord as MIDI notes: fixed capacity so the audio thread copies it without allocating. */
struct VoicedChord
{
    static constexpr int maxNotes = 16;

    std::array<int, maxNotes> notes {};
    int count = 0;
};

using VoicedProgression = std::vector<VoicedChord>;

/** Pitch class 0..11 (C = 0) of a spelled root; never fails, odd texts are read leniently. */
int rootPitchClass (const juce::String& root);

/** Semitone offsets above the root: root, quality tones, seventh, ninth, in that order. */
std::vector<int> chordTones (const Chord& chord);

/** The displayed name, e.g. "Cm7b5", "C7sus4", "Cm(add9)". */
juce::String chordSymbol (const Chord& chord);
