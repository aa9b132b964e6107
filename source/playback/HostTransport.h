#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The host's transport as the sequencer follows it. */
struct HostTransport
{
    bool playing = false;
    juce::Optional<double> bpm;
    double quarterNotes = 0.0;
};

/** Reads the host's transport from its play head, once per block.

    LV2 hosts send a position only when their transport changes, and JUCE's LV2 wrapper reports
    it for that one block. For LV2, a playing position is therefore carried forward by the
    samples played since, until the host sends the next one; a position without a beat count
    (jalv sends none) is taken from its sample time and tempo. Other formats get exactly what the
    host reports. Audio thread only; never allocates. */
class HostTransportReader
{
public:
    explicit HostTransportReader (bool carryPositionForward);

    void reset();
    HostTransport read (juce::AudioPlayHead* playHead, double sampleRate, int numSamples);

private:
    const bool carryForward;
    HostTransport held;
    juce::int64 samplesSinceHeld = 0;
};
