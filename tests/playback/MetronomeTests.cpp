/*
 * Tests the Metronome's click synthesis on its own and its beat clicks through ChordsProcessor. A
 * click is an exponentially decaying sine whose frequency and base amplitude depend on the accent,
 * scaled by a decibel gain. schedule queues clicks by sample offset, and renderClicks mixes them
 * into every channel and empties the queue. A ringing tail carries into later blocks until silence
 * cuts it.
 */
#include "helpers/PlaybackHarness.h"
#include "playback/Metronome.h"

#include <gtest/gtest.h>

namespace
{
float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    return buffer.getMagnitude (channel, start, length);
}
} // namespace

TEST (Metronome, ClickShapeLevelsAndDecay)
{
    const struct
    {
        bool accent;
        float clickVol;
        double frequency;
        float amplitude;
    } cases[] = { { true, 0.0f, 2093.0, 0.3f },
                  { false, 0.0f, 1397.0, 0.2f },
                  { true, 12.0f, 2093.0, 0.3f * 3.98107f },
                  { false, -12.0f, 1397.0, 0.2f * 0.251189f },
                  { true, -100.0f, 2093.0, 0.0f } };

    for (const auto& c : cases)
    {
        Metronome metronome;
        juce::AudioBuffer<float> buffer (2, 4096);
        buffer.clear();
        metronome.schedule (10, c.accent);
        metronome.renderClicks (buffer, 44100.0, c.clickVol);

        for (int i : { 10, 11, 25, 200 })
        {
            const auto n = i - 10;
            // For a click scheduled at sample 10 and n samples past it, the sample is amplitude ×
            // 0.9975^n × sin(2π f n / 44100), so at n = 0 it is 0.
            const auto expected =
                c.amplitude * std::pow (0.9975f, (float) n)
                * (float) std::sin (juce::MathConstants<double>::twoPi * c.frequency * n / 44100.0);
            EXPECT_NEAR (buffer.getSample (0, i), expected, 1.0e-4f) << i;
            EXPECT_EQ (buffer.getSample (1, i), buffer.getSample (0, i));
        }

        EXPECT_EQ (peakOf (buffer, 0, 0, 10), 0.0f);
        // ln 0.001 / ln 0.9975 = 2760 samples: silent after that.
        EXPECT_EQ (peakOf (buffer, 0, 2780, 4096 - 2780), 0.0f);
        // Rendering consumes the scheduled clicks.
        EXPECT_EQ (metronome.getNumEvents(), 0);
    }
}

TEST (Metronome, TailCarriesOverBlocksAndSilenceCutsIt)
{
    Metronome metronome;
    juce::AudioBuffer<float> mono (1, 256);
    mono.clear();
    metronome.schedule (0, false);
    metronome.renderClicks (mono, 44100.0, 0.0f);

    mono.clear();
    metronome.renderClicks (mono, 44100.0, 0.0f);
    // Nothing new was scheduled, yet the first click's tail remains, about 0.2 × 0.9975^256 ≈ 0.1
    // at its start.
    EXPECT_GT (peakOf (mono, 0, 0, 256), 0.05f);

    metronome.silence();
    mono.clear();
    metronome.renderClicks (mono, 44100.0, 0.0f);
    EXPECT_EQ (peakOf (mono, 0, 0, 256), 0.0f);
}

TEST (Metronome, AtMost32ClicksPerBlock)
{
    Metronome metronome;

    for (int i = 0; i < 40; ++i)
        metronome.schedule (i * 10, false);

    // Of 40 scheduled clicks, only the first maxClicksPerBlock are kept and the rest are dropped.
    EXPECT_EQ (metronome.getNumEvents(), Metronome::maxClicksPerBlock);
}

TEST (Metronome, ClicksOnEveryBeatAccentedAtChordChanges)
{
    // The test takes one beat as 29400 samples, two thirds of a second at the harness's 44.1 kHz.
    constexpr int beat = 29400;

    for (int bars : { 1, 4 })
    {
        PlaybackHarness h;
        h.processor.metronome = true;
        h.processor.barsPerChord = bars;
        h.processor.setPlaying (true);
        std::vector<float> output;

        while (h.position < 17 * beat)
        {
            h.processBlock (512);
            output.insert (output.end(), h.buffer.getReadPointer (0),
                           h.buffer.getReadPointer (0) + 512);
        }

        for (int i = 0; i < 17; ++i)
        {
            const auto start = (size_t) (i * beat);
            const auto peak = std::abs (*std::max_element (
                output.begin() + (long) start, output.begin() + (long) start + 40,
                [] (float a, float b) { return std::abs (a) < std::abs (b); }));
            // Accents fall on each chord change, assuming four beats per bar as the modulo does:
            // every 4 beats for one bar per chord, every 16 for four bars.
            const auto accent = i % (4 * bars) == 0;

            EXPECT_NEAR (peak, accent ? 0.3f : 0.2f, 0.03f) << "bars " << bars << " beat " << i;

            if (i > 0)
            {
                // Beats are 29400 samples apart, well past the 2760 samples a click takes to fade,
                // so the sample before each beat is silent.
                EXPECT_EQ (output[start - 1], 0.0f) << "the previous click has died away";
            }
        }
    }
}
