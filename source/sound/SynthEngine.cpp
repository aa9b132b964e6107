#include "sound/SynthEngine.h"

SynthEngine::SynthEngine() = default;
SynthEngine::~SynthEngine() = default;

void SynthEngine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    peak = 0.0f;
}

void SynthEngine::render (juce::AudioBuffer<float>&, const juce::MidiBuffer&, int, float)
{
}
