/*
 * Sends MIDI to a hardware port from its own thread. sendBlockOfMessages copies each short
 * message, with an absolute timestamp, into a fixed ring of 4096 slots. run takes the messages in
 * queue order and sends each once its time has come. The thread starts in the constructor and is
 * stopped in the destructor, which waits up to 2 seconds.
 */
#include "playback/HardwareMidiOutput.h"

HardwareMidiOutput::HardwareMidiOutput (std::unique_ptr<juce::MidiOutput> outputToUse)
    : juce::Thread ("MIDI out")
    , output (std::move (outputToUse))
{
    startThread();
}

HardwareMidiOutput::~HardwareMidiOutput() { stopThread (2000); }

void HardwareMidiOutput::sendMessageNow (const juce::MidiMessage& message)
{
    output->sendMessageNow (message);
}

void HardwareMidiOutput::sendBlockOfMessages (const juce::MidiBuffer& block, double startMs,
                                              double sampleRate)
{
    for (const auto metadata : block)
    {
        // Messages over 3 bytes do not fit a slot and are dropped, as is any message that arrives
        // while the queue is full.
        if (metadata.numBytes > 3 || fifo.getFreeSpace() == 0)
            continue;

        const auto scope = fifo.write (1);
        auto& slot = queue[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        // Converts the sample offset to milliseconds; sample 441 at 44100 Hz lands 10 ms after
        // startMs.
        slot.timeMs = startMs + metadata.samplePosition * 1000.0 / sampleRate;
        slot.size = metadata.numBytes;
        // The write is committed only when scope is destroyed at the end of the iteration, so the
        // thread never sees a half-filled slot.
        std::copy (metadata.data, metadata.data + metadata.numBytes, slot.bytes);
    }
}

void HardwareMidiOutput::run()
{
    while (! threadShouldExit())
    {
        if (fifo.getNumReady() == 0)
        {
            wait (1);
            continue;
        }

        // A zero-sized read peeks at the oldest slot without consuming it.
        const auto& next = queue[(size_t) fifo.read (0).startIndex1];
        const auto waitMs = next.timeMs - juce::Time::getMillisecondCounterHiRes();

        if (waitMs > 0.5)
        {
            // Only the oldest message is checked, so messages go out in queue order. Each wait
            // lasts at most 2 ms before the loop checks again.
            wait (juce::jmin (2, (int) waitMs));
            continue;
        }

        output->sendMessageNow (juce::MidiMessage (next.bytes, next.size));
        // The slot is consumed only after sending, so it stays valid while it is read.
        fifo.read (1);
    }
}

std::unique_ptr<MidiOutputDevice> openHardwareMidiOutput (const juce::String& identifier)
{
    // Returns nullptr if the device cannot be opened.
    if (auto output = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<HardwareMidiOutput> (std::move (output));

    return nullptr;
}
