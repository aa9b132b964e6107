/*
 * Turns the host's play head into a HostTransport once per block, optionally carrying a playing
 * position forward through blocks where the host reports none. held keeps the last reported state,
 * and samplesSinceHeld counts the samples played since then.
 */
#include "playback/HostTransport.h"

HostTransportReader::HostTransportReader (bool carryPositionForward)
    : carryForward (carryPositionForward)
{
}

void HostTransportReader::reset() { held = {}; }

HostTransport HostTransportReader::read (juce::AudioPlayHead* playHead, double sampleRate,
                                         int numSamples)
{
    const auto position = playHead != nullptr ? playHead->getPosition()
                                              : juce::Optional<juce::AudioPlayHead::PositionInfo>();
    HostTransport transport;

    if (position.hasValue())
    {
        transport.playing = position->getIsPlaying();
        transport.bpm = position->getBpm();
        auto quarterNotes = position->getPpqPosition();

        if (carryForward && ! quarterNotes.hasValue() && transport.bpm.hasValue())
            if (const auto samples = position->getTimeInSamples())
                quarterNotes = (double) *samples / sampleRate * *transport.bpm / 60.0;

        transport.quarterNotes = quarterNotes.orFallback (0.0);
    }
    else if (carryForward && held.playing && held.bpm.hasValue())
    {
        // From the last reported position rather than summed per block, so no error builds up.
        transport = held;
        // For example, held at 8 quarter notes, 120 BPM and 48000 Hz, with 24000 samples since,
        // gives 9.
        transport.quarterNotes += (double) samplesSinceHeld / sampleRate * *transport.bpm / 60.0;
        samplesSinceHeld += numSamples;
        return transport;
    }

    held = transport;
    // The next block starts numSamples after this position, so counting begins there. If no
    // position arrives and nothing is carried, the default stopped transport is stored here, which
    // ends any carrying.
    samplesSinceHeld = numSamples;
    return transport;
}
