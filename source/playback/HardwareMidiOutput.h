#pragma once

#include "playback/MidiOutputDevice.h"

/** A juce::MidiOutput with a lock-free queue and a sender thread of its own. juce::MidiOutput's
    own background sender allocates and locks for every queued message, which the audio thread
    must not do; here the audio thread only writes into a preallocated FIFO. */
class HardwareMidiOutput final : public MidiOutputDevice, private juce::Thread
{
public:
    explicit HardwareMidiOutput (std::unique_ptr<juce::MidiOutput> output);
    ~HardwareMidiOutput() override;

    void sendMessageNow (const juce::MidiMessage& message) override;
    void sendBlockOfMessages (const juce::MidiBuffer& block, double startMs,
                              double sampleRate) override;

private:
    struct TimedMessage
    {
        double timeMs = 0.0;
        juce::uint8 bytes[3] {};
        int size = 0;
    };

    void run() override;

    static constexpr int queueSize = 4096;

    std::unique_ptr<juce::MidiOutput> output;
    juce::AbstractFifo fifo { queueSize };
    std::array<TimedMessage, queueSize> queue;
};
