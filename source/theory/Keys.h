#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** One of the seven diatonic chords of a key. */
struct ScaleDegree
{
    juce::String root;
    int triadQuality = 0;   // ChordQuality when sevenths are off
    int seventhQuality = 0; // ChordQuality when sevenths are on
    int seventh = 0;        // SeventhKind when sevenths are on
};

using ScaleDegrees = std::array<ScaleDegree, 7>;

/** The `keyScale` values. */
enum KeyScale
{
    majorScale = 0,
    minorScale = 1,
    harmonicMinorScale = 2
};

/** Roots of the simplified chromatic roll: each pitch class once (12 names). */
const juce::StringArray& simpleRootNames();

/** Roots of the full chromatic roll: every usual spelling (17 names). */
const juce::StringArray& spelledRootNames();

/** "Major", "Minor", "Harm Min". */
const juce::StringArray& scaleNames();

/** Key names for a scale; unknown scales give the major list. */
const juce::StringArray& keyNamesForScale (int keyScale);

/** The 11 spelled major keys, seven degree names each, in the order of the major key list. */
const std::array<std::array<const char*, 7>, 11>& majorKeyTable();

/** The seven diatonic chords of a key; out-of-range indices are clamped. */
void fillScaleDegrees (int keyScale, int keyIndex, ScaleDegrees& degrees);

/** 12-bit mask of the pitch classes of the degree roots. */
int scaleMask (const ScaleDegrees& degrees);

/** True when pitch class pc (any integer, taken modulo 12) is in the mask. */
bool isDiatonic (int mask, int pc);
