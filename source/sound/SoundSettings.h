#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** How one built-in sound is enveloped and mixed. Times in seconds. */
struct SoundSettings
{
    /** Attack, decay and sustain of the amplitude envelope; its release is set at note-off. */
    juce::ADSR::Parameters amp;

    /** Release at note-off; when lengthened, a long-held note rings out longer (up to 2.6 s). */
    float release;
    bool lengthenedRelease;

    /** The modulation envelope used by the Warm Pad, E-Piano and Bells recipes. */
    juce::ADSR::Parameters mod;

    /** Share of the voice sent to the echo lines, 0..1. */
    float sendLevel;
};

/** Settings of a sound index; an index with no row gets the Warm Pad's. Any thread. */
const SoundSettings& soundSettings (int soundIndex) noexcept;

/** Release time in seconds for a note held `heldSamples` samples at `sampleRate`. */
float releaseSeconds (const SoundSettings& settings, int heldSamples, double sampleRate) noexcept;

/** Loudness of a note from its velocity (0..1): the piano's curve is gentler. */
float velocityGain (int soundIndex, float velocity) noexcept;
