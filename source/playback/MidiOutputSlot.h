#pragma once

#include "playback/MidiOutputDevice.h"
#include "processor/GuardedLock.h"

/** The one MIDI output device in use and its identifier. The message thread opens and closes it
    (waiting for the lock); the audio thread only tries the lock and drops its events when busy. */
class MidiOutputSlot
{
public:
    MidiOutputSlot();
    ~MidiOutputSlot();

    /** Opens the device (empty: none). The device being left gets all-notes-off on all 16
        channels and is closed outside the lock. Message thread. */
    void openOutputDevice (const juce::String& identifier);

    /** Identifier of the open device, empty when none. Message thread. */
    juce::String getDeviceId() const;

    /** Hands a block to the open device for timed delivery starting 1 ms from now. Audio
        thread: never waits; the block is dropped when the lock is busy or no device is open. */
    void deliver (const juce::MidiBuffer& block, double sampleRate);

    /** Replaces how devices are opened (tests plug in a recording device). */
    void setDeviceOpener (MidiDeviceOpener newOpener);

private:
    GuardedLock midiOutLock;
    std::unique_ptr<MidiOutputDevice> device;
    juce::String midiOutDeviceId;
    MidiDeviceOpener opener { openHardwareMidiOutput };
};
