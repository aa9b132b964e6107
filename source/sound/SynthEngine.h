#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The built-in instrument: 32 voices, echo, reverb and a soft clipper. Audio thread only. */
class SynthEngine
{
public:
    SynthEngine();
    ~SynthEngine();

    /** Sizes everything for the sample rate and silences all voices. */
    void prepare (double sampleRate);

    /** Plays the block's MIDI into the (cleared) buffer with the given sound and linear gain. */
    void render (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int soundIndex,
                 float gain);

    /** Largest absolute output sample of the last rendered block. */
    float getPeak() const noexcept { return peak; }

private:
    double sampleRate = 44100.0;
    float peak = 0.0f;
};
