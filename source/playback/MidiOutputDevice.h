#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

/** Where MIDI leaves the application. The real device sits behind this so that routing and
    timing can be tested on machines without MIDI hardware. */
class MidiOutputDevice
{
public:
    virtual ~MidiOutputDevice() = default;

    /** Sends one message at once. Message thread. */
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;

    /** Queues a block for delivery at startMs + sample position x 1000 / sampleRate, on the
        juce::Time::getMillisecondCounter clock. Audio thread: must neither wait nor allocate. */
    virtual void sendBlockOfMessages (const juce::MidiBuffer& block, double startMs,
                                      double sampleRate) = 0;
};

/** Opens the device with a juce::MidiDeviceInfo identifier; nullptr when it cannot be opened. */
using MidiDeviceOpener = std::function<std::unique_ptr<MidiOutputDevice> (const juce::String&)>;

/** Opens real MIDI output devices with a background sender of our own (see HardwareMidiOutput). */
std::unique_ptr<MidiOutputDevice> openHardwareMidiOutput (const juce::String& identifier);
