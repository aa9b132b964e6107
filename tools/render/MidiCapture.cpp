/*
 * Stands in for a MIDI output device. The Device it hands out stamps each message with the
 * capture's current block start plus the message's offset inside that block, so events carry
 * absolute sample times. writeTo later converts those times to ticks and writes one tempo-mapped
 * track.
 */
#include "MidiCapture.h"

#include <cmath>

namespace
{
constexpr int ticksPerQuarterNote = 960;
}

class MidiCapture::Device : public MidiOutputDevice
{
public:
    explicit Device (MidiCapture& ownerToUse)
        : owner (ownerToUse)
    {
    }

    void sendMessageNow (const juce::MidiMessage& message) override { add (message, 0); }

    void sendBlockOfMessages (const juce::MidiBuffer& block, double, double) override
    {
        for (const auto metadata : block)
            add (metadata.getMessage(), metadata.samplePosition);
    }

private:
    void add (juce::MidiMessage message, int offset)
    {
        // sendMessageNow passes offset 0, so immediate messages land at the start of the block.
        message.setTimeStamp ((double) (owner.blockStart + offset));
        owner.events.addEvent (message);
    }

    MidiCapture& owner;
};

std::unique_ptr<MidiOutputDevice> MidiCapture::makeDevice()
{
    return std::make_unique<Device> (*this);
}

bool MidiCapture::writeTo (const juce::File& file, double sampleRate, int samplesPerBeat) const
{
    juce::MidiMessageSequence track;
    // Example: 22050 samples per beat at 44100 Hz gives 500000 microseconds per quarter note,
    // which is 120 BPM.
    const auto microsecondsPerQuarter = (int) std::lround (samplesPerBeat * 1.0e6 / sampleRate);
    track.addEvent (juce::MidiMessage::tempoMetaEvent (microsecondsPerQuarter), 0.0);
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0.0);

    for (const auto* holder : events)
    {
        auto message = holder->message;
        // Converts samples to ticks: 11025 samples at 22050 per beat become 480 ticks, half a
        // quarter note.
        message.setTimeStamp (
            std::round (message.getTimeStamp() * ticksPerQuarterNote / samplesPerBeat));
        track.addEvent (message);
    }

    track.updateMatchedPairs();

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (ticksPerQuarterNote);
    midiFile.addTrack (track);

    // JUCE's FileOutputStream appends to an existing file, so any old file is deleted first.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! midiFile.writeTo (stream, 1))
        return false;

    stream.flush();
    return stream.getStatus().wasOk();
}
