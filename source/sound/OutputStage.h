#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** What follows the voices: the echo lines fed by the send mix, the reverb and a tanh clipper.
    Audio thread only, apart from prepare. */
class OutputStage
{
public:
    /** Sizes the echo lines (0.32 s left, 0.48 s right) and resets the reverb. Allocates. */
    void prepare (double sampleRate);

    /** Adds the dry mix and the echoes to channels 0 and 1 (channel 0 only, with the left line,
        for a mono buffer), runs the reverb in place and clips with tanh. Returns the largest
        absolute output sample. */
    float process (juce::AudioBuffer<float>& buffer, const float* dry, const float* send,
                   int numSamples) noexcept;

private:
    struct EchoLine
    {
        void prepare (int length);
        void mixInto (float* out, const float* dry, const float* send, int numSamples) noexcept;

        std::vector<float> samples;
        int position = 0;
    };

    EchoLine echoLeft;
    EchoLine echoRight;
    juce::Reverb reverb;
};
