#pragma once

#include "sound/Rotor.h"

#include <algorithm>
#include <array>

/** Number of saw and triangle harmonics for a note: the highest stays near 0.35 of the sample
    rate, never fewer than 3 nor more than 9. */
inline int harmonicCount (double frequency, double sampleRate) noexcept
{
    return std::clamp ((int) (0.35 * sampleRate / std::max (frequency, 20.0)), 3, 9);
}

/** sin (k p) for k = 1..count from sin p and cos p, by the Chebyshev recurrence
    sin ((k + 1) p) = 2 cos p sin (k p) - sin ((k - 1) p). `sines[0]` is left unused. */
inline void harmonicSines (double sine, double cosine, int count,
                           std::array<double, 10>& sines) noexcept
{
    const auto twoCosine = 2.0 * cosine;
    sines[0] = 0.0;
    sines[1] = sine;

    for (int k = 2; k <= count; ++k)
        sines[(size_t) k] = twoCosine * sines[(size_t) k - 1] - sines[(size_t) k - 2];
}

inline constexpr std::array<double, 10> harmonicInverse { 0.0,     1.0,     1.0 / 2, 1.0 / 3,
                                                          1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7,
                                                          1.0 / 8, 1.0 / 9 };

/** 0.62 x the sum of sin (k p) / k for k = 1..harmonics (3..9), from sin p and cos p. */
inline double bandLimitedSaw (double sine, double cosine, int harmonics) noexcept
{
    const auto twoCosine = 2.0 * cosine;
    auto previous = 0.0;
    auto current = sine;
    auto sum = sine;

    for (int k = 2; k <= harmonics; ++k)
    {
        const auto next = twoCosine * current - previous;
        previous = current;
        current = next;
        sum += current * harmonicInverse[(size_t) k];
    }

    return 0.62 * sum;
}

/** bandLimitedSaw of three angles added up; the three recurrences run side by side. */
inline double bandLimitedSawSum (const Rotor& a, const Rotor& b, const Rotor& c,
                                 int harmonics) noexcept
{
    const auto twoCosineA = 2.0 * a.cosine;
    const auto twoCosineB = 2.0 * b.cosine;
    const auto twoCosineC = 2.0 * c.cosine;
    auto previousA = 0.0, previousB = 0.0, previousC = 0.0;
    auto currentA = a.sine, currentB = b.sine, currentC = c.sine;
    auto sum = currentA + currentB + currentC;

    for (int k = 2; k <= harmonics; ++k)
    {
        const auto nextA = twoCosineA * currentA - previousA;
        const auto nextB = twoCosineB * currentB - previousB;
        const auto nextC = twoCosineC * currentC - previousC;
        previousA = currentA;
        previousB = currentB;
        previousC = currentC;
        currentA = nextA;
        currentB = nextB;
        currentC = nextC;
        sum += (nextA + nextB + nextC) * harmonicInverse[(size_t) k];
    }

    return 0.62 * sum;
}
