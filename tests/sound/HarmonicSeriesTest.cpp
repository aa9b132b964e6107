/*
 * Checks the shared oscillator helpers against plain math. bandLimitedSaw must match a
 * term-by-term sine sum scaled by 0.62, harmonicCount must give fixed counts at several pitches,
 * and Rotor must stay on std::sin and std::cos of the exact angle after thousands of steps.
 */
#include "sound/HarmonicSeries.h"
#include "sound/Rotor.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>

TEST (HarmonicSeries, SawRecurrenceMatchesDirectSum)
{
    for (int harmonics = 3; harmonics <= 9; ++harmonics)
    {
        // The phase runs past a thousand turns in uneven 0.37 steps, so large arguments and many
        // phase positions are covered for every harmonic count from 3 to 9.
        for (double p = 0.0; p < juce::MathConstants<double>::twoPi * 1025.0; p += 0.37)
        {
            auto direct = 0.0;

            for (int k = 1; k <= harmonics; ++k)
                direct += std::sin (k * p) / k;

            ASSERT_NEAR (bandLimitedSaw (std::sin (p), std::cos (p), harmonics), 0.62 * direct,
                         1e-9)
                << "p " << p << " harmonics " << harmonics;
        }
    }
}

TEST (HarmonicSeries, CountKeepsHighestHarmonicNearALimit)
{
    EXPECT_EQ (harmonicCount (110.0, 44100.0), 9);
    EXPECT_EQ (harmonicCount (2637.0, 44100.0), 5);
    EXPECT_EQ (harmonicCount (4186.0, 44100.0), 3);
    // A frequency of zero gives the top count of 9, the same as the low 110 Hz note.
    EXPECT_EQ (harmonicCount (0.0, 44100.0), 9);
}

TEST (Rotor, StaysOnTheExactAngle)
{
    const auto step = juce::MathConstants<double>::twoPi * 1234.5 / 44100.0;
    Rotor rotor;
    rotor.set (1.0, step);

    // 4096 steps at a 1e-11 tolerance show that the rotor's accumulated error stays tiny.
    for (int i = 1; i <= 4096; ++i)
    {
        rotor.advance();
        ASSERT_NEAR (rotor.sine, std::sin (1.0 + i * step), 1e-11);
        ASSERT_NEAR (rotor.cosine, std::cos (1.0 + i * step), 1e-11);
    }
}
