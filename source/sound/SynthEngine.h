#pragma once

#include "sound/OutputStage.h"
#include "sound/SynthVoice.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

/** The built-in instrument: 32 voices, echo, reverb and a soft clipper. Audio thread only. */
class SynthEngine
{
public:
    static constexpr int numVoices = 32;

    SynthEngine();
    ~SynthEngine();

    /** Sizes everything for the sample rate and silences all voices. Allocates. */
    void prepare (double sampleRate);

    /** Plays the block's MIDI into the (cleared) buffer with the given sound and linear gain.
        Allocates only for a block longer than any before it (8192 samples after prepare). */
    void render (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int soundIndex,
                 float gain);

    /** Largest absolute output sample of the last rendered block. */
    float getPeak() const noexcept { return peak; }

    /** A voice of the pool, 0..31, for inspection. */
    const SynthVoice& getVoice (int index) const noexcept { return voices[(size_t) index]; }

private:
    void renderVoices (int start, int end, float gain) noexcept;
    void handleEvent (const juce::uint8* data, int numBytes, int soundIndex) noexcept;
    void noteOn (int note, int velocity, int soundIndex) noexcept;
    void noteOff (int note) noexcept;
    void allNotesOff() noexcept;

    std::array<SynthVoice, numVoices> voices;
    int stealIndex = 0;
    double sampleRate = 44100.0;
    std::vector<float> dryBuffer;
    std::vector<float> sendBuffer;
    OutputStage output;
    float peak = 0.0f;
};
