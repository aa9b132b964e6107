#pragma once

#include "playback/MidiOutputDevice.h"

#include <vector>

/** One MIDI event as a device received it, at an absolute sample position of the test's timeline. */
struct CapturedEvent
{
    juce::int64 sample = 0;
    juce::uint8 status = 0, data1 = 0, data2 = 0;

    bool isNoteOn() const { return (status & 0xf0) == 0x90 && data2 > 0; }
    bool isNoteOff() const
    {
        return (status & 0xf0) == 0x80 || ((status & 0xf0) == 0x90 && data2 == 0);
    }
    bool isAllNotesOff() const { return (status & 0xf0) == 0xb0 && data1 == 123; }
};

/** A MIDI output device that records what it is sent. Its storage is reserved up front so that
    the audio thread's deliveries never allocate. */
class RecordingMidiDevice final : public MidiOutputDevice
{
public:
    /** blockStart: the absolute sample position of the block being processed, kept by the test. */
    explicit RecordingMidiDevice (const juce::int64& blockStartToUse, bool* destroyedFlag = nullptr)
        : blockStart (blockStartToUse)
        , destroyed (destroyedFlag)
    {
        events.reserve (capacity);
    }

    ~RecordingMidiDevice() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        immediate.push_back (message);
    }

    void sendBlockOfMessages (const juce::MidiBuffer& block, double startMs,
                              double sampleRate) override
    {
        lastStartMs = startMs;
        lastSampleRate = sampleRate;

        for (const auto metadata : block)
        {
            if (events.size() == capacity)
                return;

            CapturedEvent event;
            event.sample = blockStart + metadata.samplePosition;
            event.status = metadata.data[0];
            event.data1 = metadata.numBytes > 1 ? metadata.data[1] : 0;
            event.data2 = metadata.numBytes > 2 ? metadata.data[2] : 0;
            events.push_back (event);
        }
    }

    static constexpr size_t capacity = 200000;

    const juce::int64& blockStart;
    bool* destroyed;
    std::vector<CapturedEvent> events;
    std::vector<juce::MidiMessage> immediate;
    double lastStartMs = 0.0, lastSampleRate = 0.0;
};
