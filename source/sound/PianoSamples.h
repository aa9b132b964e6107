#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** One decoded piano recording. */
struct PianoSample
{
    int note = 60;
    bool hard = true;
    double sampleRate = 48000.0;
    juce::AudioBuffer<float> buffer;
};

/** All recordings, sorted by note; decoded once on first use, then shared read-only. */
const std::vector<PianoSample>& pianoSamples();
