/*
 * Builds the plucked string's repeatable noise burst from note and velocity, and the loop gain
 * that sets its decay.
 */
#include "sound/PluckExcitation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void fillPluckExcitation (float* line, int length, int note, float velocity) noexcept
{
    constexpr std::uint64_t multiplier = 0x5DEECE66DULL;
    constexpr std::uint64_t mask = (1ULL << 48) - 1;

    auto seed = (std::uint64_t) (note * 7919 + (int) (velocity * 127.0f));
    // From 0.2 at velocity 0 to 0.95 at 1, so softer notes are smoothed harder and start duller.
    const auto smoothing = 0.2 + 0.75 * velocity;
    auto y = 0.0;

    for (int k = 0; k < length; ++k)
    {
        seed = (seed * multiplier + 11) & mask;
        // The top 32 of the 48 state bits, scaled to 0..1; the min keeps r below 1.
        const auto r = std::min ((double) (std::uint32_t) (seed >> 16) / 4294967296.0, 0.9999999);
        y += smoothing * ((2.0 * r - 1.0) - y);
        line[k] = (float) y;
    }
}

float pluckFeedback (double frequency) noexcept
{
    const auto decaySeconds = std::clamp (750.0 / frequency + 0.6, 0.8, 3.0);
    // 0.001 is -60 dB spread over decaySeconds x frequency passes: 440 Hz gives about 2.30 s,
    // about 1013 passes, a gain of about 0.9932.
    return (float) std::pow (0.001, 1.0 / (decaySeconds * frequency));
}
