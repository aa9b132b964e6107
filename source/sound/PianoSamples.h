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

/** All recordings, sorted by note; decoded on the first call (a concurrent caller waits for that
    build), then shared read-only until exit. Decoding takes a few hundred milliseconds: call it
    from the message thread, never from the audio thread. */
const std::vector<PianoSample>& pianoSamples();

/** Decodes every embedded recording into a new list sorted by note; what pianoSamples() runs
    once. Message thread (or a benchmark). */
std::vector<PianoSample> decodePianoSamples();

/** The list once pianoSamples() has finished building it, else nullptr. Never waits and never
    decodes: this is what the audio thread uses. */
const std::vector<PianoSample>* pianoSamplesIfReady() noexcept;

/** Velocities from 80 up play the hard layer. */
inline bool isHardVelocity (int velocity) noexcept { return velocity >= 80; }

/** The recording of the wanted layer nearest to `note` (ties to the lower note), or of the other
    layer when the wanted one has none; nullptr for an empty list. */
const PianoSample* choosePianoSample (const std::vector<PianoSample>& samples, int note,
                                      bool hard) noexcept;

/** choosePianoSample over pianoSamples(). Message thread (it may build the list). */
const PianoSample* findPianoSample (int note, bool hard);

/** Source samples to advance per output sample to play `sample` at `note`. */
double pianoSampleStep (const PianoSample& sample, int note, double outputSampleRate) noexcept;
