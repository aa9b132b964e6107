/*
 * Feeds a unit impulse into OutputStage's send and compares the output with a hand-built model.
 * The model has echo taps every 0.32 s on the left and 0.48 s on the right, starting at 0.3 and
 * shrinking by 0.35 per pass, plus the dry signal. That sum goes through a juce::Reverb set up
 * with fixed parameters, then through tanh. A mono buffer must use only the left echo line and
 * processMono; a stereo buffer must use both lines and processStereo.
 */
#include "sound/OutputStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 44100.0;
constexpr int length = 44100;

// Reset after setting the parameters, so the model reverb starts silent just like the stage's own
// after prepare.
void prepareReverb (juce::Reverb& reverb)
{
    juce::Reverb::Parameters parameters;
    parameters.roomSize = 0.7f;
    parameters.damping = 0.35f;
    parameters.wetLevel = 0.33f;
    parameters.dryLevel = 0.85f;
    parameters.width = 1.0f;
    parameters.freezeMode = 0.0f;
    reverb.setSampleRate (rate);
    reverb.setParameters (parameters);
    reverb.reset();
}

/** An impulse into the send at sample 0 echoes every `delay` samples, 0.3 then x 0.35 per pass. */
std::vector<float> expectedEchoes (int delay)
{
    std::vector<float> channel ((size_t) length, 0.0f);
    auto level = 0.3f;

    // With delay 14112 (0.32 s at 44100), the taps are 0.3 at 14112, 0.105 at 28224 and 0.03675 at
    // 42336; the next tap would fall past the 44100-sample buffer.
    for (int position = delay; position < length; position += delay, level *= 0.35f)
        channel[(size_t) position] = level;

    return channel;
}
} // namespace

TEST (OutputStage, MonoUsesLeftEchoAndMonoReverb)
{
    OutputStage stage;
    stage.prepare (rate);
    std::vector<float> dry ((size_t) length, 0.0f), send ((size_t) length, 0.0f);
    send[0] = 1.0f;

    juce::AudioBuffer<float> mono (1, length);
    mono.clear();
    // process returns the largest absolute output sample, which is checked against the model's
    // tanh peak below.
    const auto peak = stage.process (mono, dry.data(), send.data(), length);

    auto expected = expectedEchoes ((int) (rate * 0.32));
    juce::Reverb reverb;
    prepareReverb (reverb);
    reverb.processMono (expected.data(), length);
    auto expectedPeak = 0.0f;

    for (int i = 0; i < length; ++i)
    {
        // tanh comes after the reverb, so each output sample is the soft-clipped model value.
        ASSERT_FLOAT_EQ (mono.getSample (0, i), std::tanh (expected[(size_t) i])) << i;
        expectedPeak = std::max (expectedPeak, std::abs (std::tanh (expected[(size_t) i])));
    }

    EXPECT_FLOAT_EQ (peak, expectedPeak);
}

TEST (OutputStage, StereoUsesBothEchoLinesAndStereoReverb)
{
    OutputStage stage;
    stage.prepare (rate);
    std::vector<float> dry ((size_t) length, 0.0f), send ((size_t) length, 0.0f);
    send[0] = 1.0f;
    // The dry sample is added unchanged to both model channels before the reverb runs.
    dry[10] = 0.5f;

    juce::AudioBuffer<float> stereo (2, length);
    stereo.clear();
    stage.process (stereo, dry.data(), send.data(), length);

    auto left = expectedEchoes ((int) (rate * 0.32));
    auto right = expectedEchoes ((int) (rate * 0.48));
    left[10] += 0.5f;
    right[10] += 0.5f;
    juce::Reverb reverb;
    prepareReverb (reverb);
    reverb.processStereo (left.data(), right.data(), length);

    for (int i = 0; i < length; ++i)
    {
        ASSERT_FLOAT_EQ (stereo.getSample (0, i), std::tanh (left[(size_t) i])) << i;
        ASSERT_FLOAT_EQ (stereo.getSample (1, i), std::tanh (right[(size_t) i])) << i;
    }
}
