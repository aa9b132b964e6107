#pragma once

#include "sound/PianoSamples.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** One of the engine's 32 voices: envelopes, oscillator phases, a Karplus-Strong line and a
    piano read position. Audio thread only, apart from prepare. */
class SynthVoice
{
public:
    SynthVoice();

    /** Sets the default envelopes for the rate, silences the voice and sizes the pluck line
        (max (1024, 0.125 s) samples). Allocates: call from prepare only. */
    void prepare (double sampleRate);

    /** Starts a note (velocity 1..127) on sound `sound`, continuing from the envelope's current
        level. `piano` is the decoded recording list, or nullptr while it is not built (a Piano
        note is then silent). */
    void start (int note, int velocity, int sound, const std::vector<PianoSample>* piano) noexcept;

    /** Releases a held note, with the release of its sound (lengthened for long-held notes). */
    void release() noexcept;

    /** Adds `numSamples` samples of the voice, times `gain`, to `dry`, and the sound's send share
        of them to `send`. */
    void render (float* dry, float* send, int numSamples, float gain) noexcept;

    /** The sound's raw oscillator output before envelope and gain, advancing the voice. */
    void renderRecipe (float* out, int numSamples) noexcept;

    /** Busy from note-on until the amplitude envelope (or the recording) has ended. */
    bool isActive() const noexcept { return ampEnv.isActive(); }

    /** MIDI note while held; -1 once released or never used. */
    int getNote() const noexcept { return note; }

    /** The recording a Piano note plays, or nullptr. */
    const PianoSample* getSample() const noexcept { return sample; }

    double getSampleStep() const noexcept { return sampleStep; }

private:
    void renderWarmPad (float* out, int numSamples) noexcept;
    void renderSoftSaw (float* out, int numSamples) noexcept;
    void renderPureSine (float* out, int numSamples) noexcept;
    void renderTriangle (float* out, int numSamples) noexcept;
    void renderPiano (float* out, int numSamples) noexcept;
    void renderElectricPiano (float* out, int numSamples) noexcept;
    void renderOrgan (float* out, int numSamples) noexcept;
    void renderStrings (float* out, int numSamples) noexcept;
    void renderPluck (float* out, int numSamples) noexcept;
    void renderBells (float* out, int numSamples) noexcept;

    /** Moves the phases on by one sample (the main one by `mainStep`, the detuned ones by
        `step` times their ratio); true when they were wrapped. */
    bool advancePhases (double mainStep, double step) noexcept;
    double phaseStep() const noexcept;

    juce::ADSR ampEnv;
    juce::ADSR modEnv;
    double sampleRate = 44100.0;
    double phase = 0.0;
    double phaseUp = 0.0;
    double phaseDown = 0.0;
    double frequency = 440.0;
    double lfoPhase = 0.0;
    float velocityGain = 0.0f;
    float velocity = 0.0f;
    int note = -1;
    int heldSamples = 0;
    int sound = 0;
    int harmonics = 3;

    std::vector<float> pluckBuffer;
    int pluckLength = 2;
    int pluckIndex = 0;
    float pluckFeedback = 0.0f;

    const PianoSample* sample = nullptr;
    double samplePosition = 0.0;
    double sampleStep = 1.0;
};
