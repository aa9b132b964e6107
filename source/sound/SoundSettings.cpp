/*
 * Holds each built-in sound's envelopes, release and echo send, and derives from them the release
 * time of a note and its loudness from velocity.
 */
#include "sound/SoundSettings.h"

#include "sound/SoundTable.h"

#include <array>
#include <cmath>

namespace
{
const juce::ADSR::Parameters defaultMod { 0.002f, 0.5f, 0.25f, 1.0f };

// Rows in sound-table order.
const std::array<SoundSettings, 10> settingsTable { {
    { { 0.012f, 0.25f, 0.8f, 0.0f }, 0.9f, true, defaultMod, 1.0f },   // Warm Pad
    { { 0.003f, 0.25f, 0.8f, 0.0f }, 0.45f, true, defaultMod, 1.0f },  // Soft Saw
    { { 0.006f, 0.25f, 0.8f, 0.0f }, 0.65f, true, defaultMod, 0.25f }, // Pure Sine
    { { 0.006f, 0.25f, 0.8f, 0.0f }, 0.5f, true, defaultMod, 0.25f },  // Triangle
    { { 0.001f, 0.1f, 1.0f, 0.0f }, 0.18f, false, defaultMod, 0.0f },  // Piano
    { { 0.002f, 1.2f, 0.35f, 0.0f }, 0.35f, true, { 0.001f, 0.45f, 0.03f, 0.5f }, 0.8f }, // E-Piano
    { { 0.004f, 0.05f, 1.0f, 0.0f }, 0.09f, false, defaultMod, 0.35f },                   // Organ
    { { 0.28f, 0.25f, 0.8f, 0.0f }, 0.8f, true, defaultMod, 1.0f },                       // Strings
    { { 0.001f, 0.1f, 1.0f, 0.0f }, 0.25f, false, defaultMod, 1.0f },                     // Pluck
    { { 0.001f, 3.5f, 0.0f, 0.0f }, 0.35f, false, { 0.001f, 0.9f, 0.0f, 0.6f }, 0.8f },   // Bells
} };

constexpr float longestLengthenedRelease = 2.6f;
// A note held h seconds releases over 1.1 h, up to the longest lengthened release.
constexpr double heldToReleaseRatio = 1.1;
} // namespace

const SoundSettings& soundSettings (int soundIndex) noexcept
{
    // An index with no row falls back to the first row.
    if (soundIndex < 0 || soundIndex >= (int) settingsTable.size())
        return settingsTable[0];

    return settingsTable[(size_t) soundIndex];
}

float releaseSeconds (const SoundSettings& settings, int heldSamples, double sampleRate) noexcept
{
    if (! settings.lengthenedRelease)
        return settings.release;

    // Warm Pad, release 0.9 s: held 0.5 s gives 0.55, so 0.9 stays; held 2 s gives 2.2; held 5 s
    // gives 5.5, capped at 2.6.
    const auto held = (float) (heldSamples * heldToReleaseRatio / sampleRate);

    if (settings.release > held)
        return settings.release;

    return std::min (held, longestLengthenedRelease);
}

float velocityGain (int soundIndex, float velocity) noexcept
{
    // Velocity 0.5 gives about 0.44 for the piano and about 0.35 for the others; the floors keep
    // velocity 0 audible.
    if (soundIndex == pianoSoundIndex)
        return 0.08f + 0.92f * std::pow (velocity, 1.35f);

    return 0.06f + 0.94f * std::pow (velocity, 1.7f);
}
