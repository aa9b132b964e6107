#pragma once

#include "playback/MidiOutputDevice.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Collects the MIDI the processor sends to its output device, timed in samples from the start
    of the render. Plugged into the processor's device slot in place of a real device. */
class MidiCapture
{
public:
    /** A device for the slot's opener; it writes into this capture, which must outlive it. */
    std::unique_ptr<MidiOutputDevice> makeDevice();

    /** Sample position of the block the processor is about to play. */
    void setBlockStart (juce::int64 sample) noexcept { blockStart = sample; }

    /** Writes the events as a one-track Standard MIDI File (960 ticks per quarter note) whose
        tempo map matches the samples per beat the sequencer counts. */
    bool writeTo (const juce::File& file, double sampleRate, int samplesPerBeat) const;

    const juce::MidiMessageSequence& getEvents() const noexcept { return events; }

private:
    class Device;

    juce::MidiMessageSequence events;
    juce::int64 blockStart = 0;
};
