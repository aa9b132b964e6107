/*
 * Mixes the voices' dry and send signals into the output: each channel adds the dry signal plus
 * the output of its own feedback echo line fed by the send, then the reverb runs in place and tanh
 * soft-clips every sample. prepare must run before process, as it sizes the echo lines and sets up
 * the reverb.
 */
#include "sound/OutputStage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float echoFeedback = 0.35f;
constexpr float echoLevel = 0.3f;
} // namespace

void OutputStage::EchoLine::prepare (int length)
{
    // A zero or negative length still gets one sample, so the ring position has somewhere to wrap.
    samples.assign ((size_t) std::max (1, length), 0.0f);
    position = 0;
}

void OutputStage::EchoLine::mixInto (float* out, const float* dry, const float* send,
                                     int numSamples) noexcept
{
    const auto length = (int) samples.size();

    for (int i = 0; i < numSamples; ++i)
    {
        // Read before write: the echo is the send from one line length ago plus 0.35 of the echo
        // before it, so each repeat is 0.35 of the last.
        const auto echo = samples[(size_t) position];
        samples[(size_t) position] = send[i] + echoFeedback * echo;

        if (++position == length)
            position = 0;

        // Adds to what the buffer already holds.
        out[i] += dry[i] + echoLevel * echo;
    }
}

void OutputStage::prepare (double sampleRate)
{
    // At 48000 Hz the lines are 15360 and 23040 samples; their different lengths spread the
    // repeats between the sides.
    echoLeft.prepare ((int) (sampleRate * 0.32));
    echoRight.prepare ((int) (sampleRate * 0.48));

    juce::Reverb::Parameters parameters;
    parameters.roomSize = 0.7f;
    parameters.damping = 0.35f;
    parameters.wetLevel = 0.33f;
    parameters.dryLevel = 0.85f;
    parameters.width = 1.0f;
    parameters.freezeMode = 0.0f;
    reverb.setSampleRate (sampleRate);
    reverb.setParameters (parameters);
    reverb.reset();
}

float OutputStage::process (juce::AudioBuffer<float>& buffer, const float* dry, const float* send,
                            int numSamples) noexcept
{
    const auto stereo = buffer.getNumChannels() >= 2;
    auto* left = buffer.getWritePointer (0);
    auto* right = stereo ? buffer.getWritePointer (1) : nullptr;

    echoLeft.mixInto (left, dry, send, numSamples);

    if (stereo)
    {
        echoRight.mixInto (right, dry, send, numSamples);
        reverb.processStereo (left, right, numSamples);
    }
    else
    {
        reverb.processMono (left, numSamples);
    }

    auto peak = 0.0f;

    // right is nullptr for a mono buffer and is skipped.
    for (auto* channel : { left, right })
    {
        if (channel == nullptr)
            continue;

        for (int i = 0; i < numSamples; ++i)
        {
            // tanh keeps every sample within -1..1, so the returned peak never exceeds 1.
            channel[i] = std::tanh (channel[i]);
            peak = std::max (peak, std::abs (channel[i]));
        }
    }

    return peak;
}
